/*
 * Names the live level from its map's properties, with the build index as the fallback.
 */
#include "game/menus/level_info.h"

#include <algorithm>

#include "engine/world.h"

std::string LevelInfo::title(const engine::World& world) {
    if (const std::string* title = world.sceneProperty("title"); title && !title->empty())
        return *title;
    return "Level " + std::to_string(world.currentBuildIndex());
}

std::string LevelInfo::heading(const engine::World& world) {
    const std::string number = "Level " + std::to_string(world.currentBuildIndex());
    const std::string named = title(world);
    // Without a map title, `title` returns the same "Level 12", and this test keeps it from
    // appearing twice.
    return named == number ? number : number + " \u00B7 " + named;
}

std::string_view LevelInfo::world(const engine::World& world) {
    // Returns the matching kWorlds entry rather than a view of the map's own string, so the result
    // does not depend on the scene's lifetime.
    if (const std::string* named = world.sceneProperty("world"))
        for (std::string_view known : kWorlds)
            if (*named == known) return known;
    return worldOf(world.currentBuildIndex());
}

std::string_view LevelInfo::worldOf(int buildIndex) {
    const int last = static_cast<int>(std::size(kWorlds)) - 1;
    // Index 12 gives 11 / 12 = 0 and index 13 gives 1; index 73 would give 6 and is held at 5.
    return kWorlds[std::clamp((buildIndex - 1) / kLevelsPerWorld, 0, last)];
}
