/*
 * Turns SDL key events into a held horizontal axis and single button presses on engine::Input. The
 * four movement keys have a flag each, from which feedAxis works out the axis, while the other
 * effects of a key come from a table and leave no state behind. releaseAll and resync overwrite
 * the flags when key events alone no longer tell what is held.
 */
#include "app/window/keyboard_input.h"

#include "engine/input.h"

namespace app {

namespace {
// What a key presses, besides the axis it holds. Menu directions repeat while held, the
// rest press once.
struct KeyPress {
    SDL_Scancode key;
    const char* buttons[2];
    bool repeats;
};
// A and D are missing because they only hold the axis; the left and right arrows do both, moving
// the player and stepping through menus.
constexpr KeyPress kKeyPresses[] = {
    {SDL_SCANCODE_SPACE, {engine::kJumpButton, engine::kSubmitButton}, false},
    {SDL_SCANCODE_RETURN, {engine::kSubmitButton, nullptr}, false},
    {SDL_SCANCODE_KP_ENTER, {engine::kSubmitButton, nullptr}, false},
    {SDL_SCANCODE_ESCAPE, {engine::kBackButton, nullptr}, false},
    {SDL_SCANCODE_BACKSPACE, {engine::kBackButton, nullptr}, false},
    {SDL_SCANCODE_AC_BACK, {engine::kBackButton, nullptr}, false},
    {SDL_SCANCODE_J, {engine::kSwordButton, nullptr}, false},
    {SDL_SCANCODE_X, {engine::kSwordButton, nullptr}, false},
    {SDL_SCANCODE_K, {engine::kBowButton, nullptr}, false},
    {SDL_SCANCODE_C, {engine::kBowButton, nullptr}, false},
    {SDL_SCANCODE_UP, {engine::kUpButton, nullptr}, true},
    {SDL_SCANCODE_DOWN, {engine::kDownButton, nullptr}, true},
    {SDL_SCANCODE_LEFT, {engine::kLeftButton, nullptr}, true},
    {SDL_SCANCODE_RIGHT, {engine::kRightButton, nullptr}, true},
};
}  // namespace

bool KeyboardInput::handle(const SDL_Event& event, engine::Input& input) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const bool down = event.type == SDL_KEYDOWN;
    switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
            // Arrow and letter are kept apart so that releasing one while the other is still down
            // does not stop the movement.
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
        default:
            break;
    }
    feedAxis(input);
    if (down) press(event.key, input);
    return true;
}

void KeyboardInput::press(const SDL_KeyboardEvent& key, engine::Input& input) {
    for (const KeyPress& k : kKeyPresses) {
        // A repeat passes only for keys marked as repeating, so holding space jumps once while
        // holding down keeps moving through a menu.
        if (k.key != key.keysym.scancode || (key.repeat && !k.repeats)) continue;
        for (const char* button : k.buttons)
            if (button) input.pressButton(button);
    }
}

void KeyboardInput::releaseAll(engine::Input& input) {
    left_[0] = left_[1] = right_[0] = right_[1] = false;
    feedAxis(input);
}

void KeyboardInput::resync(const Uint8* state, engine::Input& input) {
    // SDL's state array is indexed by scancode. Only the axis is restored and no button is
    // pressed, so a space bar held all along does not cause a jump.
    left_[0] = state[SDL_SCANCODE_LEFT];
    left_[1] = state[SDL_SCANCODE_A];
    right_[0] = state[SDL_SCANCODE_RIGHT];
    right_[1] = state[SDL_SCANCODE_D];
    feedAxis(input);
}

void KeyboardInput::feedAxis(engine::Input& input) const {
    // Each side counts once however many of its keys are down: left arrow and A give -1, and
    // adding D gives 0.
    const float value =
        (right_[0] || right_[1] ? 1.0f : 0.0f) - (left_[0] || left_[1] ? 1.0f : 0.0f);
    input.setAxis(engine::Input::Source::Keyboard, engine::kHorizontalAxis, value);
}

}  // namespace app
