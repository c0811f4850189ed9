#pragma once

#include <string_view>

namespace engine {
class Store;
}

/// The player's choices of the Options panel, each an integer under its own store key;
/// the panel writes them at once, and every scene reads them as it starts.
namespace player_settings {

struct Setting {
    std::string_view key;
    int low, high, step, fallback;
};

inline constexpr Setting kMusicVolume{"MusicVolume", 0, 100, 10, 100};
inline constexpr Setting kEffectsVolume{"EffectsVolume", 0, 100, 10, 100};
inline constexpr Setting kFullscreen{"Fullscreen", 0, 1, 1, 0};
/// Small, medium, large; faint, half, solid.
inline constexpr Setting kTouchSize{"TouchSize", 0, 2, 1, 1};
inline constexpr Setting kTouchOpacity{"TouchOpacity", 0, 2, 1, 2};
inline constexpr Setting kShowClock{"ShowClock", 0, 1, 1, 0};
inline constexpr Setting kGhosts{"Ghosts", 0, 1, 1, 1};

/// The stored value; one outside the setting's range or off its steps is ignored for
/// the fallback, with a log line.
int read(const engine::Store& store, const Setting& setting);
/// Moves the value by `steps` steps, held within the range, and stores it.
int change(engine::Store& store, const Setting& setting, int steps);
/// The next value, back to the lowest after the highest, stored.
int cycle(engine::Store& store, const Setting& setting);

/// Counts the changes made through change and cycle in this process, so what follows a
/// choice (the HUD's touch controls, the clock) reads the store again only after one.
int revision();

/// Sets the music's and the effects' volume from the store.
void applyVolumes(const engine::Store& store);

}  // namespace player_settings
