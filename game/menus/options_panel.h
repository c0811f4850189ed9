#pragma once

#include <optional>
#include <string>

#include "engine/input/bindings.h"
#include "engine/reflect.h"
#include "game/menus/player_settings.h"

namespace engine {
class Entity;
}

/// The Options panel, reached from the main menu and the pause menu: music and effects
/// volume, fullscreen, the touch controls' size and opacity, the level clock, ghost runs,
/// and the keys and pad buttons of every action ("press the new key"). Each choice is
/// stored at once (player_settings, InputBindings) and heard or seen at once. Its root
/// carries the component; the panel itself is the child "Box", hidden until Open.
class OptionsPanel final : public engine::Component {
    SB_COMPONENT(OptionsPanel)
public:
    void onCreate() override;
    void onUpdate() override;

    void Open();
    void Close();
    /// +1 / -1: a step of 10.
    void MusicVolume(int steps);
    void EffectsVolume(int steps);
    void Fullscreen();
    void TouchSize();
    void TouchOpacity();
    void ShowClock();
    void Ghosts();
    /// Waits for the new key (slot = 2 x the action's place in InputBindings::kActions)
    /// or pad button (the slot after it) of an action.
    void Rebind(int slot);
    void ResetBindings();

    bool isOpen() const;
    /// The last refusal or hint shown under the bindings ("" for none).
    const std::string& message() const { return message_; }

private:
    void changeVolume(const player_settings::Setting& setting, int steps);
    void cycle(const player_settings::Setting& setting);
    void finishRebind(int code);
    void refresh();
    void setLabel(std::string_view name, const std::string& text);

    std::optional<int> waitingSlot_;
    std::string message_;
};
