/*
 * Collects presses in pending_ until beginFrame turns them into down_, replacing the previous
 * frame's set, while axis values persist per source until set again.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Input::axis(std::string_view name) const {
    float value = 0.0f;
    for (const auto& source : held_) {
        // Strictly greater, so on a tie the earlier source wins: Touch -1 against Keyboard 1 reads
        // -1.
        auto it = source.find(name);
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

void Input::beginFrame() {
    down_ = std::move(pending_);
    // A moved-from set has unspecified contents; clearing it guarantees no press is carried over.
    pending_.clear();
}

void Input::alsoDown(std::string_view name) { down_.insert(std::string(name)); }

void Input::takeDown(std::string_view name) {
    if (auto it = down_.find(name); it != down_.end()) down_.erase(it);
}

}  // namespace engine
