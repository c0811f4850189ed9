/*
 * Moves the hero and the spawn point, whichever are set, to this entity's x and y on creation.
 */
#include "game/player/hero_start.h"

#include "engine/entity.h"

SB_REGISTER(HeroStart)
void HeroStart::describe(engine::Reflect<HeroStart>& r) {
    r.field("hero", &HeroStart::hero).field("spawnPoint", &HeroStart::spawnPoint);
}

void HeroStart::onCreate() {
    const engine::Vec3 at = entity().position();
    // Each keeps its own z.
    for (engine::Entity* moved : {hero.get(), spawnPoint.get()})
        if (moved) moved->setPosition({at.x, at.y, moved->position().z});
}
