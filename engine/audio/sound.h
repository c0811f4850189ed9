#pragma once

// Short sound effects, played by name beside the music. Main thread only.

#include <string_view>

namespace engine {

/// `Sound::play("jump")` plays content/sounds/jump.ogg once on a free effect channel.
/// Effects (read through the World's content files) have their own channels and volume, so the music switch (which stops the
/// music object) leaves them alone. Safe anywhere: without an open AudioDevice (the
/// headless runner, a machine with no sound device) a play is only counted. A sound that
/// cannot be loaded is logged once and stays silent; a play with every channel busy is
/// dropped, as a burst of hits needs no queue.
class Sound final {
public:
    static void play(std::string_view name);

    /// The effects' volume, 0 (silent) to 1 (full); the music's is its own.
    static void setVolume(float volume);
    static float volume();

    /// How often `name` was asked to play in this process, with or without a device
    /// (tests and the console watch the game's effects through it).
    static int playCount(std::string_view name);

    /// Frees every loaded effect; the AudioDevice calls it before it closes the mixer.
    static void releaseAll();
};

}  // namespace engine
