// One fixed physics step of a level-sized world: a 100 x 20 tile ground with gaps and
// platforms, the hero (a body with two boxes and a ground-check query) running across
// it, and 30 static triggers (enemies and hazards) along the way, standing or walking.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tile_ground.h"
#include "engine/time.h"
#include "engine/world.h"

namespace {

constexpr int kColumns = 100, kRows = 20, kTriggers = 30;
constexpr int kGroundLayer = 8, kHeroLayer = 9, kEnemyLayer = 11;

// Solid below row 4, a gap every 25 columns, and a platform every 12 columns.
bool solid(int col, int row) {
    if (row < 4) return col % 25 < 22 || row < 1;
    return row == 8 && col % 12 >= 4 && col % 12 < 8;
}

struct Level {
    engine::World world;
    engine::Entity* hero = nullptr;
    engine::Rigidbody2D* body = nullptr;
    std::vector<engine::Entity*> enemies;

    Level() {
        engine::TileGrid grid;
        grid.columns = kColumns;
        grid.rows = kRows;
        grid.solid = solid;
        engine::buildTileGround(world, grid, kGroundLayer);

        hero = &world.createEntity("PlayerMovement");
        hero->setLayer(kHeroLayer);
        hero->setPosition({2.0f, 5.0f, 0.0f});
        body = &hero->add<engine::Rigidbody2D>();
        hero->add<engine::BoxCollider2D>().setSize({0.8f, 0.9f});
        engine::Entity& upper = world.createEntity("UpperBody", hero);
        upper.setLocalPosition({0.0f, 0.9f, 0.0f});
        upper.add<engine::BoxCollider2D>().setSize({0.8f, 0.9f});

        for (int i = 0; i < kTriggers; ++i) {
            engine::Entity& e = world.createEntity("Enemy" + std::to_string(i));
            e.setLayer(kEnemyLayer);
            e.setPosition({3.0f + i * 3.2f, 4.6f, 0.0f});
            auto& c = e.add<engine::BoxCollider2D>();
            c.setSize({1.0f, 1.2f});
            c.setTrigger(true);
            enemies.push_back(&e);
        }
    }

    // What the hero's controller does each step: steer, test for ground.
    bool run() {
        if (hero->position().x > kColumns - 3.0f || hero->position().y < 0.0f)
            hero->setPosition({2.0f, 5.0f, 0.0f});
        const engine::Vec2 v = body->velocity();
        body->setVelocity({6.0f, v.y});
        const engine::Vec3 p = hero->position();
        return world.physics().overlapCircle({p.x, p.y - 0.45f}, 0.2f,
                                             engine::LayerMask{1u << kGroundLayer});
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    engine::Physics2D& physics = level.world.physics();
    for (int i = 0; i < 50; ++i) physics.step(engine::Time::kFixedDeltaTime);
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.run());
        physics.step(engine::Time::kFixedDeltaTime);
        physics.dispatchTriggers();
    }
}
BENCHMARK(BM_PhysicsStep);

// The same with every enemy walking (moved by its own component each step).
void BM_PhysicsStepWalkingEnemies(benchmark::State& state) {
    Level level;
    engine::Physics2D& physics = level.world.physics();
    for (int i = 0; i < 50; ++i) physics.step(engine::Time::kFixedDeltaTime);
    float phase = 0.0f;
    for (auto _ : state) {
        phase = phase > 1.0f ? 0.0f : phase + 0.02f;
        for (engine::Entity* e : level.enemies) {
            const engine::Vec3 p = e->position();
            e->setPosition({p.x + (phase < 0.5f ? 0.04f : -0.04f), p.y, p.z});
        }
        benchmark::DoNotOptimize(level.run());
        physics.step(engine::Time::kFixedDeltaTime);
        physics.dispatchTriggers();
    }
}
BENCHMARK(BM_PhysicsStepWalkingEnemies);

}  // namespace
