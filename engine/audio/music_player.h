#pragma once

#include <string>

#include "engine/reflect.h"

namespace engine {

/// Plays a music clip while its entity is active and stops it when the entity is
/// deactivated or removed (the pause menu's music switch deactivates the music object).
/// The mixer plays one clip at a time: the player activated last takes the music over,
/// and a player whose music was taken over stays silent until it is activated again.
/// A clip that is already playing is taken over where it is, not started again: a scene
/// load lets the old scene's track run on, and the new scene's player of the same clip
/// (a retried level, the next level of the same world) carries on with it. A scene built
/// with no such player stops it. Silent, without failing, while no AudioDevice is open.
class MusicPlayer final : public Component {
    SB_COMPONENT(MusicPlayer)
public:
    MusicPlayer() = default;
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    /// Sound file under content/ ("music/meadow.ogg"); empty: silent. A component listed
    /// before this one on the entity may set it in its onCreate: the player starts in its
    /// own onCreate.
    std::string clip;
    /// Starts again at its end; otherwise plays once.
    bool loop = true;

    void onActivate() override;
    void onCreate() override;
    void onDeactivate() override;

    /// This player's clip is what the mixer plays now (paused counts as playing).
    bool playing() const;

    /// The World calls it once a scene is built: a track the old scene left running
    /// stops unless a player of the new scene took it over.
    static void sceneLoaded();
    /// Stops and frees the track, whoever holds it; the AudioDevice calls it before it
    /// closes the mixer.
    static void stopAll();
    /// Seconds into the track the mixer plays now, or -1 with none (tests).
    static double position();
    /// The music's volume, 0 (silent) to 1 (full), kept for every track; the effects'
    /// is their own (Sound).
    static void setVolume(float volume);
    static float volume();

private:
    void play();
    void release();

    bool created_ = false;
    bool reportedFailure_ = false;
};

}  // namespace engine
