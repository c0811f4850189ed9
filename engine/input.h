#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/input/bindings.h"

namespace engine {

/// The names the platform feeds and the game reads.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kJumpButton = "Jump";
/// Escape, a phone's back key, a controller's start or back button: the pause menu
/// pauses and resumes on it, menus go back.
inline constexpr const char* kBackButton = "Back";
/// The sword and bow keys and pad buttons; the HUD's sword and bow buttons take them
/// (engine::Button::shortcut), so they act as a tap on those buttons would.
inline constexpr const char* kSwordButton = "Sword";
inline constexpr const char* kBowButton = "Bow";
/// The HUD's reward buttons (refill health, refill arrows) take these as their shortcuts.
inline constexpr const char* kRewardHealthButton = "RewardHealth";
inline constexpr const char* kRewardBowButton = "RewardBow";
/// Menu keys (engine/ui/ui_focus.h): the focus moves by the four directions, "Submit"
/// presses the focused button, "Cancel" (a pad's east button, also its bow) goes back
/// only while a menu shows.
inline constexpr const char* kUpButton = "Up";
inline constexpr const char* kDownButton = "Down";
inline constexpr const char* kLeftButton = "Left";
inline constexpr const char* kRightButton = "Right";
inline constexpr const char* kSubmitButton = "Submit";
inline constexpr const char* kCancelButton = "Cancel";
/// The window lost the focus: a level opens its pause menu.
inline constexpr const char* kPauseButton = "Pause";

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
    /// Within this frame: the button reads as down too (a menu turns "Cancel" into "Back").
    void alsoDown(std::string_view name);
    /// Within this frame: the press was used up (space pressed a menu button, so it
    /// does not also jump).
    void takeDown(std::string_view name);
    /// Forgets presses not yet read: on a scene load they belong to the scene the
    /// player saw when pressing, not to the new one. Held axes stay held.
    void dropPresses();
    /// A press meant for the scene whose load is pending (a script's press right after
    /// it asked for the load): down in the next frame, which a load does not forget.
    void pressButtonForComingScene(std::string_view name);

    /// The keys and pad buttons the platform's sources read the actions from.
    InputBindings& bindings() { return bindings_; }
    const InputBindings& bindings() const { return bindings_; }
    /// The source the player used last (keyboard until anything else is used): what
    /// texts that name controls speak of.
    Source sourceInUse() const { return inUse_; }
    void setSourceInUse(Source source) { inUse_ = source; }
    /// What to press for `action` (one of InputBindings::kActions) on the input in use:
    /// the bound key ("Space") or pad button ("A"), or the on-screen control ("jump
    /// button") for touch. Empty for an unknown action.
    std::string controlName(std::string_view action) const;

    /// "Press the new key": the next key (or pad button) of `device` goes to
    /// takeCaptured instead of play and menus, until taken or cancelled.
    void startCapture(InputBindings::Device device) { capture_ = device; }
    void cancelCapture() { capture_.reset(); }
    std::optional<InputBindings::Device> capturing() const { return capture_; }
    /// A source offers a press; true when the capture took it.
    bool offerCapture(InputBindings::Device device, int code);
    /// The captured code, once (the capture ends with it).
    std::optional<int> takeCaptured();

private:
    std::map<std::string, float, std::less<>> held_[4];
    std::set<std::string, std::less<>> pending_;
    std::set<std::string, std::less<>> pendingForComingScene_;
    std::set<std::string, std::less<>> down_;
    InputBindings bindings_;
    Source inUse_ = Source::Keyboard;
    std::optional<InputBindings::Device> capture_;
    std::optional<int> captured_;
};

}  // namespace engine
