/*
 * Opens SDL audio and the mixer on construction and closes them on destruction, with one
 * process-wide flag telling the players whether output exists. If opening fails, the flag stays
 * false and the calls here do nothing.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>
#include <string>

#include "engine/audio/music_player.h"
#include "engine/audio/sound.h"
#include "engine/log.h"

namespace engine {

namespace {
bool g_open = false;

// At this rate a chunk of 1024 samples lasts about 46 ms.
constexpr int kRate = 22050;
constexpr int kChannels = 2;
constexpr int kChunkSamples = 1024;
// Effects overlap in a fight (swing, hit, hurt, defeat at once); the music has its own stream.
constexpr int kEffectChannels = 16;
}  // namespace

AudioDevice::AudioDevice() {
    assert(!g_open && "open one AudioDevice for the process");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: no sound: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        log(std::string("audio: no sound: ") + Mix_GetError());
        // Undone here because the destructor skips a device that never opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    opened_ = g_open = true;
}

AudioDevice::~AudioDevice() {
    if (!opened_) return;
    // Chunks and music must be freed before the mixer closes. g_open falls last, since releaseAll
    // checks it before halting channels.
    Sound::releaseAll();
    MusicPlayer::stopAll();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool AudioDevice::isOpen() { return g_open; }

void AudioDevice::pause() {
    if (!g_open) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void AudioDevice::resume() {
    if (!g_open) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

}  // namespace engine
