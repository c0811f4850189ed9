// Level 1 played headless from its start as a first-time player would: the axis held
// right, and a jump whenever the ground ends or a step rises ahead of the hero. That
// crosses the ditches, crawls under the hedge and reaches the end line.

#include <gtest/gtest.h>

#include "engine/physics/physics2d.h"
#include "game/player/player.h"
#include "hero_fixture.h"

namespace player_test {
namespace {

constexpr engine::LayerMask kGround{1u << 8};

class LevelRunTest : public HeroTest {
protected:
    /// Ground (or a wall) overlapping a small circle at this offset from the hero's feet,
    /// in the direction it faces.
    bool solidAhead(float dx, float dy) {
        const engine::Vec3 p = hero().position();
        return world().physics().overlapCircle({p.x + dx, p.y + dy}, 0.15f, kGround);
    }
};

TEST_F(LevelRunTest, HoldingRightWithJumpsAtGapsAndStepsWinsTheFirstLevel) {
    // A first-time player: right held, a jump at every gap and step ahead, nothing else.
    world().loadSceneNow(1);
    holdAxis(1.0f);
    int jumps = 0, reloads = 0, crawled = 0;
    bool won = false;
    const engine::Entity* lastHero = nullptr;
    for (int frameNo = 0; frameNo < 60 * 90 && !won; ++frameNo) {
        frame(1.0f / 60.0f);
        if (!world().findByName("PlayerMovement")) continue;  // between a death and a respawn
        if (&hero() != lastHero) {
            reloads += lastHero != nullptr;
            lastHero = &hero();
        }
        won = hero().position().x >= Player::kEndLine;
        crawled += controller().crouching();
        const bool gapAhead = !solidAhead(1.2f, -0.3f);
        // Crouched or not: pressed against a two-tile step, the head's ceiling check meets
        // the step's face and crouches the hero.
        const bool stepAhead = solidAhead(0.8f, 0.5f);
        if (controller().grounded() && (gapAhead || stepAhead)) {
            pressJump();
            ++jumps;
        }
    }
    EXPECT_TRUE(won) << "stopped at x = " << hero().position().x;
    EXPECT_GT(crawled, 0) << "the hedge was not crawled under";
    EXPECT_EQ(reloads, 0) << "the hero fell or died on the way";
    EXPECT_GT(jumps, 0);
}

}  // namespace
}  // namespace player_test
