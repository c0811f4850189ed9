#include "engine/audio/music_player.h"

#include <algorithm>

#include <SDL_mixer.h>

#include "engine/audio/audio_device.h"
#include "engine/content/content_files.h"
#include "engine/content/sdl_stream.h"
#include "engine/log.h"
#include "engine/memory_tally.h"
#include "engine/world.h"

namespace engine {

namespace {

// The mixer's single music stream: the file it plays and the player that holds it
// (none while a scene load hands it on).
struct Stream {
    std::string file;
    // Music streams from its bytes while it plays, so they live as long as it.
    std::string bytes;  ///< the track's file, read while it streams
    CountedBytes counted;
    Mix_Music* music = nullptr;
    const MusicPlayer* holder = nullptr;

    void halt() {
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
        }
        music = nullptr;
        file.clear();
        bytes.clear();
        counted = {};
        holder = nullptr;
    }
};

Stream g_stream;
float g_volume = 1.0f;

void applyVolume() {
    if (AudioDevice::isOpen()) Mix_VolumeMusic(static_cast<int>(g_volume * MIX_MAX_VOLUME));
}

}  // namespace

void MusicPlayer::setVolume(float volume) {
    g_volume = std::clamp(volume, 0.0f, 1.0f);
    applyVolume();
}

float MusicPlayer::volume() { return g_volume; }

SB_REGISTER(MusicPlayer)

void MusicPlayer::describe(Reflect<MusicPlayer>& r) {
    r.field("clip", &MusicPlayer::clip).field("loop", &MusicPlayer::loop);
}

MusicPlayer::~MusicPlayer() { release(); }

void MusicPlayer::onActivate() {
    // A first activation comes before onCreate: components listed before this one may
    // still choose the clip there.
    if (created_) play();
}

void MusicPlayer::onCreate() {
    created_ = true;
    if (entity().activeInHierarchy()) play();
}

void MusicPlayer::onDeactivate() {
    if (g_stream.holder != this) return;
    // A scene load hands the track on; sceneLoaded decides whether it plays on.
    if (world().unloadingScene())
        g_stream.holder = nullptr;
    else
        g_stream.halt();
}

bool MusicPlayer::playing() const { return g_stream.holder == this && Mix_PlayingMusic(); }

void MusicPlayer::play() {
    if (!AudioDevice::isOpen() || clip.empty()) return;
    const std::string& file = clip;
    if (g_stream.music && g_stream.file == file && Mix_PlayingMusic()) {
        g_stream.holder = this;
        return;
    }
    g_stream.halt();
    std::string fault;
    try {
        if (auto bytes = world().content().readIfPresent(file)) {
            g_stream.bytes = std::move(*bytes);
            g_stream.counted =
                CountedBytes(MemoryKind::Sounds, static_cast<std::int64_t>(g_stream.bytes.size()));
            g_stream.music = Mix_LoadMUS_RW(streamOver(g_stream.bytes), 1);
            fault = Mix_GetError();
        } else {
            fault = world().content().label(file) + ": no such file";
        }
    } catch (const LoadError& e) {
        fault = e.what();
    }
    applyVolume();
    if (!g_stream.music || Mix_PlayMusic(g_stream.music, loop ? -1 : 1) != 0) {
        if (!reportedFailure_)
            log("MusicPlayer on '" + entity().name() + "': cannot play " + clip + ": " +
                (g_stream.music ? Mix_GetError() : fault));
        reportedFailure_ = true;
        g_stream.halt();
        return;
    }
    g_stream.file = file;
    g_stream.holder = this;
}

void MusicPlayer::release() {
    if (g_stream.holder == this) g_stream.halt();
}

void MusicPlayer::stopAll() { g_stream.halt(); }

double MusicPlayer::position() {
    return g_stream.music && Mix_PlayingMusic() ? Mix_GetMusicPosition(g_stream.music) : -1.0;
}

void MusicPlayer::sceneLoaded() {
    // The new scene's players have taken the track over by now, or nobody wants it.
    if (!g_stream.holder) g_stream.halt();
}

}  // namespace engine
