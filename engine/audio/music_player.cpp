#include "engine/audio/music_player.h"

#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {

namespace {
// The player whose clip the mixer's single music stream holds.
const MusicPlayer* g_holder = nullptr;
}  // namespace

SB_REGISTER(MusicPlayer)

void MusicPlayer::describe(Reflect<MusicPlayer>& r) {
    r.field("clip", &MusicPlayer::clip).field("loop", &MusicPlayer::loop);
}

MusicPlayer::~MusicPlayer() { stop(); }

void MusicPlayer::onActivate() {
    if (!AudioDevice::isOpen() || clip.empty()) return;
    stop();
    const auto file = world().options().contentDir / clip;
    music_ = Mix_LoadMUS(file.string().c_str());
    if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        if (!reportedFailure_)
            log("MusicPlayer on '" + entity().name() + "': cannot play " + clip + ": " +
                Mix_GetError());
        reportedFailure_ = true;
        stop();
        return;
    }
    g_holder = this;
}

void MusicPlayer::onDeactivate() { stop(); }

bool MusicPlayer::playing() const { return g_holder == this && Mix_PlayingMusic(); }

void MusicPlayer::stop() {
    if (g_holder == this) {
        Mix_HaltMusic();
        g_holder = nullptr;
    }
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

}  // namespace engine
