/*
 * Turns SDL controller events into the engine's virtual input. Button presses are sent as they
 * happen, while the horizontal axis is worked out afresh from the stored state of the pads
 * whenever part of it changes. opened_ owns the SDL handles and pads_ remembers sticks and
 * directions, both keyed by instance id, so an unplugged controller has to leave both.
 */
#include "app/window/controller_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input.h"

namespace app {

// The travel beyond the dead zone is stretched back to the full range, so the value does not jump
// at the edge: a raw 16384 is about 0.5, 0.25 beyond the zone, and 0.25 / 0.75 gives about 0.33.
// The max is there because -32768 / 32767 falls just below -1.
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
    // A single held direction beats the stick. With both or neither held, the stick decides.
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
            // SDL counts the opens of a device, so the extra open is paired with a close here and
            // the handle already stored stays valid.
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
            // The state goes before the axis is fed again; otherwise a direction held while
            // unplugging would stay held.
            pads_.erase(id);
            feedAxis(input);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad& pad = pads_[event.caxis.which];
            const float value = stickValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                // The step compares the old position with the new one, so the old one is
                // overwritten only afterwards.
                stickStep(pad.stickY, value, engine::kUpButton, engine::kDownButton, input);
                pad.stickY = value;
                return true;
            }
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            stickStep(pad.stick, value, engine::kLeftButton, engine::kRightButton, input);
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

namespace {
using Device = engine::InputBindings::Device;

// The menus' own pad buttons, whatever the bindings say.
struct PadPress {
    Uint8 button;
    const char* name;
};
constexpr PadPress kMenuPresses[] = {
    {SDL_CONTROLLER_BUTTON_B, engine::kCancelButton},
    {SDL_CONTROLLER_BUTTON_BACK, engine::kBackButton},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::kUpButton},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::kDownButton},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::kLeftButton},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::kRightButton},
};
}  // namespace

void ControllerInput::button(const SDL_ControllerButtonEvent& event, engine::Input& input) {
    const bool down = event.state == SDL_PRESSED;
    // A press taken as a new binding does nothing else: no menu step, no action, no change of the
    // source in use.
    if (down && input.offerCapture(Device::Pad, event.button)) return;
    if (down) {
        activity_ = true;
        input.setSourceInUse(engine::Input::Source::Controller);
    }
    const auto action = input.bindings().actionOf(Device::Pad, event.button);
    Pad& pad = pads_[event.which];
    // These flags follow the bound action and not the physical d-pad, so another button bound to
    // "Left" sets dpadLeft too. Releases must get this far to clear them, which is why the return
    // for releases comes later.
    if (action == "Left") pad.dpadLeft = down;
    if (action == "Right") pad.dpadRight = down;
    feedAxis(input);
    if (!down) return;
    for (const PadPress& p : kMenuPresses)
        if (p.button == event.button) input.pressButton(p.name);
    if (!action) return;
    const std::string_view button = engine::InputBindings::buttonOf(*action);
    if (button.empty()) return;
    input.pressButton(button);
    // The jump button presses the focused menu button.
    if (button == engine::kJumpButton) input.pressButton(engine::kSubmitButton);
}

void ControllerInput::stickStep(float previous, float now, const char* negative,
                                const char* positive, engine::Input& input) {
    // A push out of the centre is one step of the menu focus, as a d-pad press is.
    if (now == 0.0f || previous != 0.0f) return;
    activity_ = true;
    input.setSourceInUse(engine::Input::Source::Controller);
    input.pressButton(now < 0.0f ? negative : positive);
}

bool ControllerInput::takeActivity() { return std::exchange(activity_, false); }

// The larger magnitude wins whatever its sign: 0.4 and -0.9 give -0.9. On a tie the lower instance
// id is kept, as the map is sorted and the comparison strict. With no pads the axis is fed 0.
void ControllerInput::feedAxis(engine::Input& input) const {
    float value = 0.0f;
    for (const auto& [id, pad] : pads_)
        if (std::fabs(pad.value()) > std::fabs(value)) value = pad.value();
    input.setAxis(engine::Input::Source::Controller, engine::kHorizontalAxis, value);
}

}  // namespace app
