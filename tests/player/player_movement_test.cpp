// The hero's input on the real template and physics: the move value, "Speed", facing,
// the jump latch across frames and fixed steps, the bow's arrow count.

#include <gtest/gtest.h>

#include "game/player/player_movement.h"
#include "hero_fixture.h"

namespace player_test {
namespace {

constexpr float kStep = 0.02f;
// A jump from the ground: 400 N for one step on 1 kg, gravity 9.81 x 1.2 in the same step.
constexpr float kJumpRise = 400.0f * kStep / 1.0f;
constexpr float kGravityPerStep = 9.81f * 1.2f * kStep;

class PlayerMovementTest : public HeroTest {
protected:
    void SetUp() override {
        PlayerMovement::runSpeed = 100.0f;
        PlayerMovement::BowUse = 9;
    }
    void TearDown() override {
        PlayerMovement::runSpeed = 100.0f;
        PlayerMovement::BowUse = 9;
    }
};

TEST_F(PlayerMovementTest, TheAxisGivesSpeedTheMoveAndTheFacing) {
    struct Case {
        float axis;
        float speed;     // "Speed" after the frame
        float velocity;  // horizontal velocity after a second of it
        float scaleX;    // facing
    };
    // Run speed 100 and the 0.02 s step give a target of 20 units/s; 0 keeps the facing.
    const Case cases[] = {{1.0f, 100.0f, 20.0f, 1.0f},
                          {-1.0f, 100.0f, -20.0f, -1.0f},
                          {0.0f, 0.0f, 0.0f, -1.0f},
                          {0.5f, 50.0f, 10.0f, 1.0f}};
    load(kFlatGround, {20, 1});
    settle();
    for (const Case& c : cases) {
        holdAxis(c.axis);
        frames(50);
        EXPECT_FLOAT_EQ(animator().getFloat("Speed"), c.speed) << "axis " << c.axis;
        EXPECT_NEAR(body().velocity().x, c.velocity, 0.01f) << "axis " << c.axis;
        EXPECT_EQ(hero().localScale().x, c.scaleX) << "axis " << c.axis;
        // The hit box in front of the hero follows the facing.
        EXPECT_EQ(named("HitBox").position().x > hero().position().x, c.scaleX > 0) << c.axis;
    }
}

TEST_F(PlayerMovementTest, TheSkinsRunSpeedScalesTheMove) {
    PlayerMovement::runSpeed = 210.0f;
    load(kFlatGround, {5, 1});
    settle();
    holdAxis(1.0f);
    frames(50);
    EXPECT_FLOAT_EQ(animator().getFloat("Speed"), 210.0f);
    EXPECT_NEAR(body().velocity().x, 42.0f, 0.01f);
}

TEST_F(PlayerMovementTest, TwoPressesBetweenTwoStepsAreOneJump) {
    load(kFlatGround, {5, 1});
    settle();
    // Frames of zero length run the update pass but no fixed step.
    for (int i = 0; i < 2; ++i) {
        pressJump();
        frame(0.0f);
    }
    EXPECT_NEAR(body().velocity().y, 0.0f, 0.01f);
    frame();  // one step
    EXPECT_NEAR(body().velocity().y, kJumpRise - kGravityPerStep, 1e-3f);
    // The feet circle still touches the ground in the next step: no second jump.
    frame();
    EXPECT_NEAR(body().velocity().y, kJumpRise - 2 * kGravityPerStep, 1e-3f);
}

// Presses held over several frames after take-off, while the feet circle still touches
// the ground, must not add more jumps: every run reaches the one-press apex.
TEST_F(PlayerMovementTest, PressesInConsecutiveFramesGiveTheSingleJumpApex) {
    auto apexAfterPresses = [&](int presses) {
        load(kFlatGround, {5, 1});
        settle();
        const float ground = hero().position().y;
        float highest = ground;
        for (int i = 0; i < 150; ++i) {
            if (i < presses) pressJump();
            frame();
            highest = std::max(highest, hero().position().y);
        }
        return highest - ground;
    };
    const float single = apexAfterPresses(1);
    EXPECT_NEAR(single, 2.64f, 0.1f) << "the reach levels are designed against";
    for (int presses : {2, 5}) EXPECT_NEAR(apexAfterPresses(presses), single, 1e-4f) << presses;
}

TEST_F(PlayerMovementTest, APressOnLandingJumpsAgainAndLandingStillFires) {
    load(kFlatGround, {5, 1});
    settle();
    const int landsAtRest = log().count("land");
    pressJump();
    frames(2);  // latched by the first frame, spent by the second's step
    // The step after take-off still finds ground under the feet: the ground rule fires.
    frame();
    EXPECT_EQ(log().count("land"), landsAtRest + 1);
    int step = 0;
    while (!(controller().grounded() && body().velocity().y <= 0.0f) && step++ < 200) frame();
    ASSERT_LT(step, 200) << "the hero never came down";
    EXPECT_EQ(log().count("land"), landsAtRest + 2);
    pressJump();
    frames(2);
    EXPECT_GT(body().velocity().y, kJumpRise / 2) << "a press on landing jumps";
}

TEST_F(PlayerMovementTest, OfSeveralStepsInOneFrameOnlyTheFirstJumps) {
    load(kFlatGround, {5, 1});
    settle();
    pressJump();
    frame();           // the press is latched after this frame's step
    frame(3 * kStep);  // three steps: the first spends the latch
    EXPECT_NEAR(body().velocity().y, kJumpRise - 3 * kGravityPerStep, 1e-3f);
    EXPECT_EQ(log().count("land"), 2) << "the start, and the step after the jump";
}

TEST_F(PlayerMovementTest, APressInTheAirIsSpentAndDoesNotJumpOnLanding) {
    load(kFlatGround, {5, 3});
    frames(3);
    ASSERT_FALSE(controller().grounded());
    pressJump();
    frames(2);
    settle();
    float highest = body().velocity().y;
    for (int i = 0; i < 30; ++i) {
        frame();
        highest = std::max(highest, body().velocity().y);
    }
    EXPECT_LT(highest, 0.5f);
    EXPECT_NEAR(hero().position().y, 1.0f, 0.05f);
}

TEST_F(PlayerMovementTest, TheBowShootsOnlyWhileArrowsAreLeftAfterTheShot) {
    struct Case {
        std::int32_t before;
        std::int32_t after;
        bool shoots;
    };
    const Case cases[] = {
        {9, 8, true}, {2, 1, true}, {1, 0, false}, {0, -1, false}, {-5, -6, false}};
    load(kFlatGround, {5, 1});
    frame();
    auto& input = *hero().get<PlayerMovement>();
    for (const Case& c : cases) {
        PlayerMovement::BowUse = c.before;
        animator().resetTrigger("bowhit");
        input.BowShoot();
        EXPECT_EQ(PlayerMovement::BowUse, c.after) << c.before;
        EXPECT_EQ(animator().isTriggerSet("bowhit"), c.shoots) << c.before;
    }
    input.SwordAttack();
    EXPECT_TRUE(animator().isTriggerSet("hit"));
}

}  // namespace
}  // namespace player_test
