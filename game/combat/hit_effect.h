#pragma once

#include "engine/reflect.h"

namespace engine {
class World;
class Entity;
}  // namespace engine

/// Spawns a hit effect from `effect` at the world position of `at` moved one unit to
/// the right, with z 0, no parent. An unset template spawns nothing.
void spawnHitEffect(engine::World& world, const engine::TemplateRef& effect,
                    const engine::Entity& at);
