/*
 * Places a hit effect beside an entity: one at (3, 2) gets its effect at (4, 2, 0).
 */
#include "game/combat/hit_effect.h"

#include "engine/world.h"

void spawnHitEffect(engine::World& world, const engine::TemplateRef& effect,
                    const engine::Entity& at) {
    if (!effect) return;
    const engine::Vec3 p = at.position();
    world.instantiate(effect, {p.x + 1.0f, p.y, 0.0f});
}
