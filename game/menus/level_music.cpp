/*
 * Sets the MusicPlayer's clip path from the level's world: build index 25 on a map that names no
 * world gives "music/caves.ogg".
 */
#include "game/menus/level_music.h"

#include <string>

#include "engine/audio/music_player.h"
#include "engine/entity.h"
#include "engine/world.h"
#include "game/menus/level_info.h"

SB_REGISTER(LevelMusic)
void LevelMusic::describe(engine::Reflect<LevelMusic>&) {}

void LevelMusic::onCreate() {
    if (auto* music = entity().get<engine::MusicPlayer>())
        music->clip = "music/" + std::string(LevelInfo::world(world())) + ".ogg";
}
