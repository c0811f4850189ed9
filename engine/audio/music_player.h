#pragma once

#include <string>

#include "engine/reflect.h"

typedef struct _Mix_Music Mix_Music;

namespace engine {

/// Plays a music clip while its entity is active and stops it when the entity is
/// deactivated or removed (the pause menu's music switch deactivates the music object).
/// The mixer plays one clip at a time: the player activated last takes the music over,
/// and a player whose music was taken over stays silent until it is activated again.
/// Silent, without failing, while no AudioDevice is open.
class MusicPlayer final : public Component {
    SB_COMPONENT(MusicPlayer)
public:
    MusicPlayer() = default;
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    /// Sound file under content/ ("music/theme.wav"); empty: silent.
    std::string clip;
    /// Starts again at its end; otherwise plays once.
    bool loop = true;

    void onActivate() override;
    void onDeactivate() override;

    /// This player's clip is what the mixer plays now (paused counts as playing).
    bool playing() const;

private:
    void stop();

    Mix_Music* music_ = nullptr;
    bool reportedFailure_ = false;
};

}  // namespace engine
