// How far the real hero jumps: the figures the level maps are built against (gaps near
// the reach, ledges that need the full apex, run-ups). When the controller or the hero's
// body changes, this fails before the levels quietly turn impossible or trivial.

#include <algorithm>
#include <cstdio>

#include "hero_fixture.h"
#include "levels/reach.h"

namespace player_test {
namespace {

constexpr float kGroundTop = 1.0f;

/// A single press of jump and what the feet did until they were back on the ground.
struct JumpTrace {
    float takeOffX = 0.0f;
    float apex = 0.0f;        ///< highest feet above the ground top
    float landX = 0.0f;       ///< first x back at the ground top
    float spanAbove[3] = {};  ///< horizontal distance flown with the feet above 0, 1, 2
    float runUp = 0.0f;       ///< distance from a stand to full speed (running jumps)
};

class JumpReachTest : public HeroTest {
protected:
    // Runs right (or stands) and jumps once at `jumpAt`.
    JumpTrace jump(bool running, float jumpAt) {
        load({{60, 0.5f, 120, 1}}, {2, kGroundTop});
        settle();
        JumpTrace t;
        if (running) {
            holdAxis(1.0f);
            const float from = hero().position().x;
            while (body().velocity().x < 19.99f && world().frameCount() < 400) frame();
            t.runUp = hero().position().x - from;
            while (hero().position().x < jumpAt && world().frameCount() < 800) frame();
        }
        t.takeOffX = hero().position().x;
        pressJump();
        frame();
        float above[3] = {-1, -1, -1};
        for (int f = 0; f < 400; ++f) {
            frame();
            const engine::Vec3 p = hero().position();
            const float h = p.y - kGroundTop;
            t.apex = std::max(t.apex, h);
            for (int level = 0; level < 3; ++level) {
                if (h > level + 0.001f && above[level] < 0) above[level] = p.x;
                if (h > level + 0.001f) t.spanAbove[level] = p.x - above[level];
            }
            if (f > 5 && controller().grounded() && h < 0.01f) {
                t.landX = p.x;
                break;
            }
        }
        return t;
    }

    /// Where a roof stands in `crosses`.
    enum class Roof { Everywhere, OverTheTakeOff };

    // From a stand in the last tile of the floor (top at 1, ending at x = 20), the hero
    // holds east and jumps once over a pit `gap` tiles wide to ground `rise` tiles higher,
    // under a roof `roof` tiles over the floor. Whether it comes to stand there from some
    // place in that tile, as the walk's take-off is a tile, not a point.
    bool crosses(int gap, int rise, int roof, Roof where = Roof::Everywhere) {
        for (float from : {19.6f, 19.3f, 19.0f})
            if (crossesFrom(from, gap, rise, roof, where)) return true;
        return false;
    }

    bool crossesFrom(float from, int gap, int rise, int roof, Roof where) {
        const float land = 20.0f + static_cast<float>(gap);
        const float roofY = 1.5f + static_cast<float>(roof);
        load({{10.0f, 0.5f, 20.0f, 1.0f},
              {land + 30.0f, 0.5f + static_cast<float>(rise) / 2.0f, 60.0f,
               1.0f + static_cast<float>(rise)},
              where == Roof::Everywhere ? Box{40.0f, roofY, 100.0f, 1.0f}
                                        : Box{10.0f, roofY, 20.0f, 1.0f}},
             {from, kGroundTop});
        settle();
        holdAxis(1.0f);
        pressJump();
        for (int f = 0; f < 200; ++f) {
            frame();
            if (hero().position().y < 0.0f) return false;  // fell into the pit
            if (f > 3 && controller().grounded()) break;
        }
        frames(20);  // down from the ground check's reach on to the ground
        const engine::Vec3 p = hero().position();
        return p.x > land && std::abs(p.y - (kGroundTop + static_cast<float>(rise))) < 0.05f;
    }
};

TEST_F(JumpReachTest, AStandingJumpRisesToTheApexTheLevelsNeedAndComesDownInPlace) {
    const JumpTrace t = jump(false, 0.0f);
    std::printf("standing jump: apex %.3f\n", t.apex);
    // Ledges two tiles up are in reach, three are not.
    EXPECT_GT(t.apex, 2.5f);
    EXPECT_LT(t.apex, 2.8f);
    EXPECT_NEAR(t.landX, t.takeOffX, 0.01f);
}

TEST_F(JumpReachTest, ARunningJumpCoversTheGapsTheLevelsUse) {
    const JumpTrace t = jump(true, 20.0f);
    const float flat = t.landX - t.takeOffX;
    std::printf(
        "running jump: run-up %.2f, apex %.3f, flat reach %.2f, span above 1: %.2f, "
        "above 2: %.2f\n",
        t.runUp, t.apex, flat, t.spanAbove[1], t.spanAbove[2]);
    // Full speed comes within a few tiles, so a short run-up is a full run-up.
    EXPECT_LT(t.runUp, 5.0f);
    EXPECT_NEAR(t.apex, jump(false, 0.0f).apex, 0.02f) << "running does not change the rise";
    // At full run a jump flies some 27 tiles: width alone never tests a player, so the
    // maps cut jumps short with ceilings and make them count with height.
    EXPECT_GT(flat, 25.0f);
    EXPECT_LT(flat, 29.0f);
    // Feet above a ledge 1 and 2 tiles up: the window for landing on it.
    EXPECT_GT(t.spanAbove[1], 19.0f);
    EXPECT_GT(t.spanAbove[2], 12.0f);
}

TEST_F(JumpReachTest, TheLevelWalksJumpsUnderARoofAreTheHerosOwn) {
    // The level test's walk (tests/levels/reach.h) lets a jump rise and cross only as far
    // as a roof over its way leaves room for: the hero makes every jump it allows, and
    // where the roof is what stops the walk, one tile further is out of the hero's reach.
    using levels_test::kOpenAir;
    using levels_test::maxGap;
    for (int rise = 0; rise <= levels_test::kStepUp; ++rise) {
        for (int roof = 3; roof <= kOpenAir; ++roof) {
            SCOPED_TRACE("rise " + std::to_string(rise) + ", roof " + std::to_string(roof));
            const int widest = maxGap(rise, roof);
            for (int gap = 0; gap <= widest; ++gap) EXPECT_TRUE(crosses(gap, rise, roof)) << gap;
            if (widest < maxGap(rise, kOpenAir)) {
                EXPECT_FALSE(crosses(widest + 1, rise, roof));
            }
        }
        // A roof over the take-off alone is left behind before the head comes up to it,
        // so the walk counts only the roof over the gap and the landing.
        SCOPED_TRACE("rise " + std::to_string(rise) + ", a low roof over the take-off");
        for (int gap = 1; gap <= maxGap(rise, kOpenAir); ++gap)
            EXPECT_TRUE(crosses(gap, rise, 3, Roof::OverTheTakeOff)) << gap;
    }
}

}  // namespace
}  // namespace player_test
