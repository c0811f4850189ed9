/*
 * Reads a world's time scale, scene index and named entities, changing nothing, to tell where play
 * goes on and where it stands frozen.
 */
#include "monkey/way_home.h"

#include "engine/entity.h"
#include "engine/world.h"

namespace monkey {

namespace {
bool showing(const engine::World& world, const char* name) {
    const engine::Entity* e = world.findByName(name);
    return e && e->activeInHierarchy();
}
}  // namespace

bool atHome(const engine::World& world) {
    // Comes first because a stopped clock rules out the main menu too.
    if (world.timeScale() <= 0.0f) return false;
    if (world.currentBuildIndex() == 0) return true;
    const engine::Entity* hero = world.findWithTag("Player");
    return hero && !showing(world, "PausePanel") && !showing(world, "EndMenu");
}

bool frozenWithoutPausePanel(const engine::World& world) {
    return world.timeScale() <= 0.0f && !showing(world, "PausePanel");
}

}  // namespace monkey
