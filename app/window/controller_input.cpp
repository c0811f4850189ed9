#include "app/window/controller_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input.h"

namespace app {

float ControllerInput::stickValue(Sint16 raw) {
    const float v = std::max(-1.0f, raw / 32767.0f);
    const float beyond = std::fabs(v) - kDeadZone;
    if (beyond <= 0.0f) return 0.0f;
    return std::copysign(std::min(1.0f, beyond / (1.0f - kDeadZone)), v);
}

ControllerInput::~ControllerInput() {
    for (auto& [id, controller] : opened_) SDL_GameControllerClose(controller);
}

float ControllerInput::Pad::value() const {
    if (dpadLeft != dpadRight) return dpadRight ? 1.0f : -1.0f;
    return stick;
}

bool ControllerInput::handle(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // `which` is a device index here; everything after uses the instance id.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return true;
            const SDL_JoystickID id =
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (opened_.contains(id))
                SDL_GameControllerClose(controller);  // announced twice
            else
                opened_[id] = controller;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const SDL_JoystickID id = event.cdevice.which;
            if (auto it = opened_.find(id); it != opened_.end()) {
                SDL_GameControllerClose(it->second);
                opened_.erase(it);
            }
            pads_.erase(id);
            feedAxis(input);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            const float value = stickValue(event.caxis.value);
            Pad& pad = pads_[event.caxis.which];
            if (value != 0.0f && pad.stick == 0.0f) activity_ = true;
            pad.stick = value;
            feedAxis(input);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, input);
            return true;
        default:
            return false;
    }
}

void ControllerInput::button(const SDL_ControllerButtonEvent& event, engine::Input& input) {
    const bool down = event.state == SDL_PRESSED;
    if (down) activity_ = true;
    Pad& pad = pads_[event.which];
    switch (event.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            pad.dpadLeft = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            pad.dpadRight = down;
            break;
        case SDL_CONTROLLER_BUTTON_A:
            if (down) input.pressButton(engine::kJumpButton);
            return;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            if (down) input.pressButton(engine::kBackButton);
            return;
        default:
            return;
    }
    feedAxis(input);
}

bool ControllerInput::takeActivity() { return std::exchange(activity_, false); }

void ControllerInput::feedAxis(engine::Input& input) const {
    float value = 0.0f;
    for (const auto& [id, pad] : pads_)
        if (std::fabs(pad.value()) > std::fabs(value)) value = pad.value();
    input.setAxis(engine::Input::Source::Controller, engine::kHorizontalAxis, value);
}

}  // namespace app
