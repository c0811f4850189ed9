// One frame (one fixed step plus the frame's passes) of a level with 52 enemies of the
// game's templates, every slot of the hit table filled, closing in on the hero: their
// walkers, triggers, animators and the hero's hit box. The enemies are put back on
// their rings now and then so that they keep moving and keep meeting the hero.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/combat/enemy_slots.h"
#include "game/combat/player_hit.h"

namespace {

const char* templateOf(const std::string& kind) {
    if (kind == "Zombie") return "enemies/zombie";
    if (kind == "EnderMan") return "enemies/enderman";
    if (kind == "BlackSkeleton") return "enemies/black_skeleton";
    if (kind == "WitherBoss") return "enemies/wither_boss";
    if (kind == "Skeleton") return "enemies/skeleton";
    if (kind == "Ghast") return "enemies/ghast";
    return "enemies/blaze";
}

// Spread over 3 to 19 units on both sides, all within the walkers' reach.
engine::Vec3 ringPosition(int i) {
    const float side = i % 2 ? 1.0f : -1.0f;
    return {side * (3.0f + static_cast<float>(i % 17)), static_cast<float>(i % 3), 0.0f};
}

}  // namespace

static void BM_FiftyTwoEnemiesClosingIn(benchmark::State& state) {
    engine::World world({.contentDir = SWORDBOW_CONTENT, .dataDir = {}});
    // Enough health that the contacts never end the level (which this world has not got).
    Attack::health4player = 1'000'000'000;
    engine::Entity& hero = world.createEntity("PlayerMovement");
    hero.setTag("Player");
    hero.add<engine::Rigidbody2D>().setGravityScale(0.0f);
    hero.add<engine::BoxCollider2D>().setSize({0.8f, 1.8f});
    engine::Entity& hitBox = world.createEntity("HitBox", &hero);
    hitBox.setLocalPosition({1.5f, 1.0f, 0.0f});
    auto& strike = hitBox.add<engine::BoxCollider2D>();
    strike.setTrigger(true);
    hitBox.add<PlayerHit>();
    // Struck down enemies come back at the next reset, so the count stays at 52.
    std::vector<engine::EntityHandle> enemies(kEnemySlotCount);
    auto placeAll = [&] {
        for (int i = 0; i < kEnemySlotCount; ++i) {
            if (engine::Entity* e = enemies[i].get()) {
                e->setPosition(ringPosition(i));
                continue;
            }
            const EnemySlot& slot = enemySlots()[i];
            engine::Entity& e = world.instantiate(
                world.library().loadTemplate(templateOf(slot.kind->slotName)), ringPosition(i));
            e.setName(slot.name());
            enemies[i] = e.handle();
        }
    };
    placeAll();
    world.frame(0.02f);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 100 == 0) {
            state.PauseTiming();
            placeAll();
            state.ResumeTiming();
        }
        world.frame(0.02f);
    }
    state.counters["enemies"] = kEnemySlotCount;
}
BENCHMARK(BM_FiftyTwoEnemiesClosingIn);
