#pragma once

#include <SDL.h>

#include <map>

namespace engine {
class Input;
}

namespace app {

/// Game controllers as a source of virtual input, through the player's bindings
/// (engine::InputBindings): the left stick (outside its dead zone) and the left and right
/// buttons (the d-pad by default) hold "Horizontal", the jump button (south, A) presses
/// "Jump" and "Submit", the sword (west, X), bow (east, B), reward (Y, RB) and pause
/// (start) buttons theirs; the east button also presses "Cancel" and back "Back". The d-pad and
/// each push of the stick out of its centre press "Up", "Down", "Left" or "Right" for the menus.
/// Controllers may be plugged in and out while the game runs; SDL announces those present at start
/// the same way. With several, the one pushed furthest wins.
class ControllerInput final {
public:
    /// Share of the stick's travel around its centre that reads as 0 (worn sticks drift).
    static constexpr float kDeadZone = 0.25f;
    /// A raw stick position (-32768..32767) as an axis value, -1..1: 0 inside the dead
    /// zone, then rising evenly to full at the end of the travel.
    static float stickValue(Sint16 raw);

    ControllerInput() = default;
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    /// Takes controller events (opens and closes devices as they come and go); returns
    /// false for any other event.
    bool handle(const SDL_Event& event, engine::Input& input);
    /// True once after a button press or a push of the stick past its dead zone: the
    /// player took up a controller (the touch overlay hides).
    bool takeActivity();
    /// Controllers open now.
    std::size_t connected() const { return opened_.size(); }

private:
    struct Pad {
        float stick = 0.0f;
        float stickY = 0.0f;
        bool dpadLeft = false;
        bool dpadRight = false;
        float value() const;
    };
    void feedAxis(engine::Input& input) const;
    void button(const SDL_ControllerButtonEvent& event, engine::Input& input);
    void stickStep(float previous, float now, const char* negative, const char* positive,
                   engine::Input& input);

    std::map<SDL_JoystickID, SDL_GameController*> opened_;
    std::map<SDL_JoystickID, Pad> pads_;
    bool activity_ = false;
};

}  // namespace app
