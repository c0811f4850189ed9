/*
 * Gathers what several input sources report into the buttons and axes of one frame. Presses wait
 * in a pending set until beginFrame makes them the down set, so a press arriving mid-frame is not
 * seen before the next one. Axis values are kept per source and stay until that source sets them
 * again. A running capture takes a single code through offerCapture, and takeCaptured hands it out
 * and ends the capture.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

float Input::axis(std::string_view name) const {
    float value = 0.0f;
    for (const auto& source : held_) {
        auto it = source.find(name);
        // On equal magnitudes the earlier Source wins: touch at -1 and keyboard at 1 read as -1.
        if (it != source.end() && std::fabs(it->second) > std::fabs(value)) value = it->second;
    }
    return std::clamp(value, -1.0f, 1.0f);
}

bool Input::buttonDown(std::string_view name) const { return down_.contains(name); }

void Input::setAxis(Source source, std::string_view name, float value) {
    held_[static_cast<int>(source)][std::string(name)] = value;
}

void Input::pressButton(std::string_view name) { pending_.insert(std::string(name)); }

void Input::dropPresses() {
    pending_.clear();
    down_.clear();
}

void Input::pressButtonForComingScene(std::string_view name) {
    pendingForComingScene_.insert(std::string(name));
}

void Input::beginFrame() {
    down_ = std::move(pending_);
    pending_.clear();
    down_.merge(pendingForComingScene_);
    // merge leaves behind names that down_ already has; without this clear they would go down
    // again next frame.
    pendingForComingScene_.clear();
}

void Input::alsoDown(std::string_view name) { down_.insert(std::string(name)); }

std::string Input::controlName(std::string_view action) const {
    static constexpr std::pair<std::string_view, const char*> kTouchNames[] = {
        {"Left", "left pad"},
        {"Right", "right pad"},
        {"Jump", "jump button"},
        {"Sword", "sword button"},
        {"Bow", "bow button"},
        {"Pause", "pause button"},
        {"RewardHealth", "heart button"},
        {"RewardBow", "arrows button"}};
    if (inUse_ == Source::Touch) {
        for (const auto& [name, text] : kTouchNames)
            if (name == action) return text;
        return {};
    }
    const auto device =
        inUse_ == Source::Controller ? InputBindings::Device::Pad : InputBindings::Device::Keyboard;
    const int code = bindings_.code(action, device);
    return code < 0 ? std::string() : InputBindings::codeName(device, code);
}

bool Input::offerCapture(InputBindings::Device device, int code) {
    // The first code stands until taken; with no capture running, no device matches.
    if (capture_ != device || captured_) return false;
    captured_ = code;
    return true;
}

std::optional<int> Input::takeCaptured() {
    if (!captured_) return std::nullopt;
    capture_.reset();
    return std::exchange(captured_, std::nullopt);
}

void Input::takeDown(std::string_view name) {
    if (auto it = down_.find(name); it != down_.end()) down_.erase(it);
}

}  // namespace engine
