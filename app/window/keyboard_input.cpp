#include "app/window/keyboard_input.h"

#include "engine/input.h"

namespace app {

bool KeyboardInput::handle(const SDL_Event& event, engine::Input& input) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
            left_[0] = down;
            break;
        case SDL_SCANCODE_A:
            left_[1] = down;
            break;
        case SDL_SCANCODE_RIGHT:
            right_[0] = down;
            break;
        case SDL_SCANCODE_D:
            right_[1] = down;
            break;
        case SDL_SCANCODE_SPACE:
            if (down && !event.key.repeat) input.pressButton(engine::kJumpButton);
            return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (down && !event.key.repeat) input.pressButton(engine::kBackButton);
            return true;
        default:
            return true;
    }
    feedAxis(input);
    return true;
}

void KeyboardInput::releaseAll(engine::Input& input) {
    left_[0] = left_[1] = right_[0] = right_[1] = false;
    feedAxis(input);
}

void KeyboardInput::resync(const Uint8* state, engine::Input& input) {
    left_[0] = state[SDL_SCANCODE_LEFT];
    left_[1] = state[SDL_SCANCODE_A];
    right_[0] = state[SDL_SCANCODE_RIGHT];
    right_[1] = state[SDL_SCANCODE_D];
    feedAxis(input);
}

void KeyboardInput::feedAxis(engine::Input& input) const {
    const float value =
        (right_[0] || right_[1] ? 1.0f : 0.0f) - (left_[0] || left_[1] ? 1.0f : 0.0f);
    input.setAxis(engine::Input::Source::Keyboard, engine::kHorizontalAxis, value);
}

}  // namespace app
