#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Store;

/// The player's keys and pad buttons for the actions of play, one of each per action.
/// The default keyboard set also keeps its second keys (A / D, X, C, Backspace) while the
/// action they belong to is not rebound; menu keys (arrows, Enter) stay fixed.
class InputBindings final {
public:
    enum class Device { Keyboard, Pad };
    /// The rebindable actions, in the order the Options panel lists them; also the
    /// middle of their store keys ("Bind.Jump.Key").
    static constexpr std::array<std::string_view, 8> kActions = {
        "Left", "Right", "Jump", "Sword", "Bow", "Pause", "RewardHealth", "RewardBow"};

    InputBindings();

    /// The key (SDL_Scancode) or pad button (SDL_GameControllerButton) of `action`; -1
    /// for an action that is not one of kActions.
    int code(std::string_view action, Device device) const;
    /// Binds `code` to `action`. Refused, returning why, when another action has it or
    /// the menus keep it; nothing changes then.
    std::optional<std::string> bind(std::string_view action, Device device, int code);
    void resetToDefaults();

    /// Every action `code` acts as on `device` (a default second key included).
    std::optional<std::string_view> actionOf(Device device, int code) const;
    /// The virtual button an action presses ("Pause" presses "Back"); empty for the
    /// moves, which hold the axis.
    static std::string_view buttonOf(std::string_view action);

    /// The printed name of a key or pad button: "Space", "Left", "A", "Start".
    static std::string codeName(Device device, int code);

    /// Reads the stored bindings; a stored value that is no key or button, or that
    /// clashes with an earlier action, is ignored with a log line.
    void load(const Store& store);
    /// Writes every binding.
    void save(Store& store) const;
    static std::string storeKey(std::string_view action, Device device);

private:
    static int indexOf(std::string_view action);
    std::optional<std::string> refusal(int action, Device device, int code) const;
    bool hasSecondKeys(int action) const;

    std::array<int, kActions.size()> keys_{};
    std::array<int, kActions.size()> pads_{};
};

}  // namespace engine
