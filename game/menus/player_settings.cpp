/*
 * Reads, steps and cycles integer settings in the store; change and cycle both start from read, so
 * a bad stored value gives way to one counted from the fallback.
 */
#include "game/menus/player_settings.h"

#include <algorithm>
#include <string>

#include "engine/audio/music_player.h"
#include "engine/audio/sound.h"
#include "engine/log.h"
#include "engine/store.h"

namespace player_settings {
namespace {
int changes = 0;
}

int revision() { return changes; }

int read(const engine::Store& store, const Setting& setting) {
    const auto stored = store.find(setting.key);
    if (!stored) return setting.fallback;
    const int v = *stored;
    // With low 0 and step 10, a stored 55 is refused because 55 % 10 is 5.
    if (v < setting.low || v > setting.high || (v - setting.low) % setting.step != 0) {
        engine::log("settings: stored " + std::string(setting.key) + " = " + std::to_string(v) +
                    " is out of range (" + std::to_string(setting.low) + " to " +
                    std::to_string(setting.high) + "); " + std::to_string(setting.fallback) +
                    " is used");
        return setting.fallback;
    }
    return v;
}

int change(engine::Store& store, const Setting& setting, int steps) {
    // One step up from 100 gives 110, held at 100; it is still stored and counted as a change.
    const int v =
        std::clamp(read(store, setting) + steps * setting.step, setting.low, setting.high);
    store.setInt(setting.key, v);
    ++changes;
    return v;
}

int cycle(engine::Store& store, const Setting& setting) {
    const int now = read(store, setting);
    const int v = now >= setting.high ? setting.low : now + setting.step;
    store.setInt(setting.key, v);
    ++changes;
    return v;
}

void applyVolumes(const engine::Store& store) {
    // The stored percentage becomes a fraction: 70 gives 0.7.
    engine::MusicPlayer::setVolume(read(store, kMusicVolume) / 100.0f);
    engine::Sound::setVolume(read(store, kEffectsVolume) / 100.0f);
}

}  // namespace player_settings
