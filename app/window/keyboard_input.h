#pragma once

#include <SDL.h>

#include <set>

namespace engine {
class Input;
}

namespace app {

/// The keyboard as a source of virtual input, through the player's bindings
/// (engine::InputBindings): the left and right keys (arrows or A and D by default) hold
/// "Horizontal" at -1 / +1 (both at once: 0), the jump key (space) presses "Jump" and
/// "Submit", the sword, bow and reward keys their buttons, the pause key (Escape,
/// Backspace) and a phone's back key "Back". For menus the arrows press "Up", "Down",
/// "Left" and "Right" (repeating while held), Enter "Submit". Keys are read by position
/// (scancodes), so A/D sit beside each other on every layout. Held keys come from the key
/// events themselves; SDL sends the releases when the window loses the keyboard.
class KeyboardInput final {
public:
    /// Takes key events; returns false for any other event.
    bool handle(const SDL_Event& event, engine::Input& input);
    /// Lets go of every held key (an ad covers the game, focus lost).
    void releaseAll(engine::Input& input);
    /// Holds what SDL's key state (SDL_GetKeyboardState) says is down now: keys pressed
    /// while their events went elsewhere (an ad card) count from here on.
    void resync(const Uint8* state, engine::Input& input);

private:
    void feedAxis(engine::Input& input) const;
    static void press(const SDL_KeyboardEvent& key, engine::Input& input);

    std::set<SDL_Scancode> held_;
};

}  // namespace app
