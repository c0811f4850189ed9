// How far the real hero jumps: the figures the level maps are built against (gaps near
// the reach, ledges that need the full apex, run-ups). When the controller or the hero's
// body changes, this fails before the levels quietly turn impossible or trivial.

#include <algorithm>
#include <cstdio>

#include "hero_fixture.h"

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

}  // namespace
}  // namespace player_test
