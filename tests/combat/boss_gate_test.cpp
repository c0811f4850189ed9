// The boss gate: solid across the way out while its boss lives, gone once the hit table
// removes the boss, and open from the start when its boss is not in the level.

#include <gmock/gmock.h>

#include <string>

#include "arena.h"
#include "engine/physics/physics2d.h"
#include "engine/scene/scene_library.h"
#include "game/combat/boss_gate.h"

namespace {

using combat_test::ArenaTest;
using combat_test::dummy;

constexpr engine::LayerMask kGround{1u << 8};
constexpr float kGateX = 20.0f;

class BossGateTest : public ArenaTest {
protected:
    /// The level's gate template at (kGateX, 0), waiting for `boss`.
    engine::Entity& gate(const std::string& boss) {
        engine::Entity& g = world.instantiate(world.library().loadTemplate("level/boss_gate"),
                                              {kGateX, 0.0f, 0.0f});
        g.get<BossGate>()->boss = boss;
        return g;
    }
    /// Ground across the gate's doorway, where the hero's body would pass.
    bool doorwayShut() { return world.physics().overlapCircle({kGateX, 1.0f}, 0.2f, kGround); }
};

TEST_F(BossGateTest, StandsSolidWhileTheBossLivesAndGoesWithItsLastHit) {
    arena(dummy("WitherBoss", -50.0f, 50.0f) + ",\n" + dummy("Zombie", -60.0f, 50.0f));
    heroTo(0.0f, 0.0f);
    const engine::EntityHandle shut = gate("WitherBoss").handle();
    frames(5);
    ASSERT_TRUE(doorwayShut());
    // Another enemy falling opens nothing.
    for (int k = 0; k < 8; ++k) strike(named("Zombie"));
    EXPECT_NE(shut.get(), nullptr);

    engine::Entity& boss = named("WitherBoss");
    for (int k = 1; k < 30; ++k) strike(boss);
    frames(3);
    ASSERT_NE(shut.get(), nullptr) << "one hit short of the end";
    EXPECT_TRUE(doorwayShut());
    strike(boss);
    frame();
    EXPECT_EQ(shut.get(), nullptr);
    EXPECT_FALSE(doorwayShut());
    EXPECT_TRUE(log.warnings().empty());
}

// A boss that is missing, or no enemy at all (it could never be defeated), opens the gate.
TEST_F(BossGateTest, AGateWaitingForNoEnemyOfTheLevelOpensAtOnceAndSaysSo) {
    const struct {
        const char* boss;
        const char* why;
    } cases[] = {
        {"WitherBoss2", "which is not in the level"},
        {"PlayerMovement", "which is not an enemy"},
        {"BossGate", "which is not an enemy"},
        {"EndMenu", "which is not an enemy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boss);
        arena(dummy("WitherBoss", -50.0f, 50.0f) + R"(, {"name": "EndMenu", "layer": 5})");
        log.take();
        const engine::EntityHandle shut = gate(c.boss).handle();
        frames(2);
        EXPECT_EQ(shut.get(), nullptr);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_THAT(log.warnings()[0],
                    testing::HasSubstr("gate \"BossGate\" waits for \"" + std::string(c.boss) +
                                       "\", " + c.why + "; it opens at once"));
    }
}

}  // namespace
