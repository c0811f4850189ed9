#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// The names the platform feeds and the game reads.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kJumpButton = "Jump";
/// Escape, a phone's back key, a controller's start or back button: the pause menu
/// pauses and resumes on it, menus go back.
inline constexpr const char* kBackButton = "Back";

/// The virtual input layer: the axis "Horizontal" (raw, -1..1) and the button "Jump"
/// (went down this frame). Several sources feed it (on-screen pads, keyboard, game
/// controller, console); an axis reads the value of largest magnitude among them.
class Input {
public:
    enum class Source { Touch, Keyboard, Controller, Console };

    /// Raw axis value, -1..1.
    float axis(std::string_view name) const;
    /// The button went down in this frame.
    bool buttonDown(std::string_view name) const;

    /// Holds `name` at `value` for a source until changed.
    void setAxis(Source source, std::string_view name, float value);
    /// The button goes down in the next frame (counted once however often pressed).
    void pressButton(std::string_view name);

    /// Frame step 2: presses made since the last frame become "down in this frame".
    void beginFrame();

private:
    std::map<std::string, float, std::less<>> held_[4];
    std::set<std::string, std::less<>> pending_;
    std::set<std::string, std::less<>> down_;
};

}  // namespace engine
