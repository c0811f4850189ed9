/*
 * Turns SDL key events into virtual input. held_ is the set of keys counted as down, and the
 * horizontal axis is derived from it after each change, while button presses are sent on key-down
 * and leave no state here. releaseAll and resync replace the whole set for times when the key
 * events did not come this way.
 */
#include "app/window/keyboard_input.h"

#include "engine/input.h"

namespace app {

namespace {
using Device = engine::InputBindings::Device;

// The menus' own keys, whatever the bindings say. Directions repeat while held.
struct MenuKey {
    SDL_Scancode key;
    const char* button;
    bool repeats;
};
constexpr MenuKey kMenuKeys[] = {
    {SDL_SCANCODE_RETURN, engine::kSubmitButton, false},
    {SDL_SCANCODE_KP_ENTER, engine::kSubmitButton, false},
    {SDL_SCANCODE_AC_BACK, engine::kBackButton, false},
    {SDL_SCANCODE_UP, engine::kUpButton, true},
    {SDL_SCANCODE_DOWN, engine::kDownButton, true},
    {SDL_SCANCODE_LEFT, engine::kLeftButton, true},
    {SDL_SCANCODE_RIGHT, engine::kRightButton, true},
};
}  // namespace

bool KeyboardInput::handle(const SDL_Event& event, engine::Input& input) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    const SDL_Scancode key = event.key.keysym.scancode;
    // Repeats are not offered, so a key already held when a capture begins cannot become the
    // binding by itself.
    if (event.type == SDL_KEYDOWN && !event.key.repeat && input.offerCapture(Device::Keyboard, key))
        return true;  // the new key of a binding, nothing else
    if (event.type == SDL_KEYDOWN) {
        held_.insert(key);
        input.setSourceInUse(engine::Input::Source::Keyboard);
    } else {
        held_.erase(key);
    }
    feedAxis(input);
    if (event.type == SDL_KEYDOWN) press(event.key, input);
    return true;
}

void KeyboardInput::press(const SDL_KeyboardEvent& key, engine::Input& input) {
    // Holding Enter submits once, while holding an arrow sends its direction again with each
    // repeat.
    for (const MenuKey& k : kMenuKeys)
        if (k.key == key.keysym.scancode && (k.repeats || !key.repeat)) input.pressButton(k.button);
    // Bound actions fire on the first press only, so a held jump key does not jump again.
    if (key.repeat) return;
    const auto action = input.bindings().actionOf(Device::Keyboard, key.keysym.scancode);
    if (!action) return;
    const std::string_view button = engine::InputBindings::buttonOf(*action);
    if (button.empty()) return;
    input.pressButton(button);
    // The jump key presses the focused menu button as Enter does.
    if (button == engine::kJumpButton) input.pressButton(engine::kSubmitButton);
}

void KeyboardInput::releaseAll(engine::Input& input) {
    held_.clear();
    // Clearing the set alone would leave the axis at its last value.
    feedAxis(input);
}

void KeyboardInput::resync(const Uint8* state, engine::Input& input) {
    held_.clear();
    // SDL's state array is indexed by scancode. Only the axis follows from the keys found down; no
    // button is pressed for them.
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key)
        if (state[key]) held_.insert(static_cast<SDL_Scancode>(key));
    feedAxis(input);
}

void KeyboardInput::feedAxis(engine::Input& input) const {
    // Flags and not a sum: two held keys bound to "Left" still give -1, and letting go of one
    // keeps the direction.
    bool left = false;
    bool right = false;
    for (const SDL_Scancode key : held_) {
        const auto action = input.bindings().actionOf(Device::Keyboard, key);
        left = left || action == "Left";
        right = right || action == "Right";
    }
    input.setAxis(engine::Input::Source::Keyboard, engine::kHorizontalAxis,
                  (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f));
}

}  // namespace app
