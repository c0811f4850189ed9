/*
 * Plays named effects from a process-wide table that is filled on demand. A play is counted first,
 * then, if a device is open, its chunk is looked up or decoded and started on a free channel.
 * Volume is kept per chunk, so it is applied both when a chunk loads and when the setting changes.
 */
#include "engine/audio/sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/content/content_files.h"
#include "engine/content/sdl_stream.h"
#include "engine/log.h"
#include "engine/memory_tally.h"
#include "engine/world.h"

namespace engine {

namespace {

struct Effects {
    // nullptr: tried and failed, so the fault is logged once.
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::map<std::string, int, std::less<>> counts;
    // Gains one entry per decoded chunk and must be cleared together with chunks, or the memory
    // tally would keep counting freed samples.
    std::vector<CountedBytes> held;  ///< the decoded chunks' samples
    float volume = 0.8f;
};

Effects& effects() {
    static Effects e;
    return e;
}

Mix_Chunk* load(std::string_view name) {
    auto& loaded = effects().chunks;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    const World* world = World::currentOrNull();
    const std::string file = "sounds/" + std::string(name) + ".ogg";
    Mix_Chunk* chunk = nullptr;
    std::string fault = "no content folder";
    if (world) {
        try {
            // A chunk is decoded whole at load, so the bytes may go right after.
            if (const auto bytes =
                    world->content().readIfPresent(file, limits::kSoundEffectBytes)) {
                chunk = Mix_LoadWAV_RW(streamOver(*bytes), 1);
                fault = Mix_GetError();
            } else {
                fault = world->content().label(file) + ": no such file";
            }
        } catch (const LoadError& e) {
            fault = e.what();
        }
        if (chunk) {
            // A new chunk starts at the mixer's full volume, so the current setting is applied
            // here: 0.8 of 128 gives 102.
            Mix_VolumeChunk(chunk, static_cast<int>(effects().volume * MIX_MAX_VOLUME));
            effects().held.emplace_back(MemoryKind::Sounds, chunk->alen);
        }
    }
    if (!chunk) log("Sound: cannot play " + std::string(name) + ": " + fault);
    // Failures are stored too, as nullptr, so that name is not tried again until releaseAll
    // empties the map.
    loaded.emplace(std::string(name), chunk);
    return chunk;
}

}  // namespace

void Sound::play(std::string_view name) {
    auto& counts = effects().counts;
    if (auto it = counts.find(name); it != counts.end())
        ++it->second;
    else
        counts.emplace(std::string(name), 1);
    // Leaving before load means that plays without a device record no failure; the name can still
    // load once one is open.
    if (!AudioDevice::isOpen()) return;
    if (Mix_Chunk* chunk = load(name)) Mix_PlayChannel(-1, chunk, 0);
}

void Sound::setVolume(float volume) {
    effects().volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [name, chunk] : effects().chunks)
        if (chunk) Mix_VolumeChunk(chunk, static_cast<int>(effects().volume * MIX_MAX_VOLUME));
}

float Sound::volume() { return effects().volume; }

int Sound::playCount(std::string_view name) {
    const auto& counts = effects().counts;
    const auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}

void Sound::releaseAll() {
    // Channels stop first so that none is still reading a chunk when it is freed.
    if (AudioDevice::isOpen()) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : effects().chunks)
        if (chunk) Mix_FreeChunk(chunk);
    // Also forgets failed names, so they are tried anew; play counts and the volume survive.
    effects().chunks.clear();
    effects().held.clear();
}

}  // namespace engine
