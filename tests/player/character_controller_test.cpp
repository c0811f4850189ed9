// The character controller on the real template and physics: landing, jumping, the
// ceiling crouch, air control, smoothing, what counts as ground and as a ceiling, and the
// self-running input.

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "game/player/player_movement.h"
#include "hero_fixture.h"

namespace player_test {
namespace {

class ControllerTest : public HeroTest {
protected:
    void TearDown() override { PlayerMovement::runSpeed = 100.0f; }
    engine::Collider2D& upperBody() { return *named("UpperBody").get<engine::Collider2D>(); }
};

TEST_F(ControllerTest, LandingFiresOncePerGroundColliderUnderTheFeet) {
    struct Case {
        const char* what;
        std::vector<Box> ground;
        int lands;
    };
    // Two boxes meeting at x = 5, right under the feet circle, are two colliders there.
    const Case cases[] = {
        {"one box", {{5, 0.5f, 10, 1}}, 1},
        {"two boxes meeting under the feet", {{2.5f, 0.5f, 5, 1}, {7.5f, 0.5f, 5, 1}}, 2},
    };
    for (const Case& c : cases) {
        load(c.ground, {5, 2});
        frames(3);
        EXPECT_EQ(log().count("land"), 0) << c.what;
        settle();
        EXPECT_EQ(log().count("land"), c.lands) << c.what;
        frames(50);
        EXPECT_EQ(log().count("land"), c.lands) << c.what << ": standing fires nothing";
    }
}

TEST_F(ControllerTest, AHeroStartingOnTheGroundLandsInTheFirstStep) {
    load(kFlatGround, {5, 1});
    frame();
    EXPECT_TRUE(controller().grounded());
    EXPECT_EQ(log().events, (std::vector<std::string>{"land"}));
}

TEST_F(ControllerTest, ACeilingOverTheHeadCrouchesUntilTheHeroIsOut) {
    // A one-tile passage: ground top at 1, the ceiling's underside at 2, x 10 to 14.
    load({{20, 0.5f, 40, 1}, {12, 2.5f, 4, 1}}, {5, 1});
    settle();
    holdAxis(1.0f);
    float slowest = 100.0f;
    bool disabledUnder = true;
    while (hero().position().x < 18.0f && world().frameCount() < 600) {
        frame();
        const float x = hero().position().x;
        if (x > 11.0f && x < 13.0f) {
            slowest = std::min(slowest, body().velocity().x);
            disabledUnder = disabledUnder && !upperBody().enabled();
        }
    }
    ASSERT_GE(hero().position().x, 18.0f) << "stuck at the passage";
    EXPECT_EQ(log().count("crouch"), 1);
    EXPECT_EQ(log().count("stand"), 1);
    EXPECT_TRUE(disabledUnder);
    EXPECT_TRUE(upperBody().enabled());
    // Under the ceiling the move is 0.36 of the run: 7.2 units/s.
    EXPECT_NEAR(slowest, 7.2f, 0.05f);
    // The head's front sees the ceiling before the body's front (x + 0.4) reaches it.
    const auto crouchAt =
        log().heroX[std::find(log().events.begin(), log().events.end(), "crouch") -
                    log().events.begin()];
    EXPECT_LT(crouchAt + 0.4f, 10.0f);
    EXPECT_EQ(animator().getFloat("Crouch"), 0.0f);
}

TEST_F(ControllerTest, AJumpAnOverheadCeilingSwallowsDoesNotLockJumping) {
    // The ceiling's underside 0.15 over the crouched head: the head bumps it before the
    // feet circle clears the ground.
    load({{20, 0.5f, 40, 1}, {5, 2.35f, 4, 0.6f}}, {5, 1});
    settle();
    const float ground = hero().position().y;
    for (int jump = 0; jump < 3; ++jump) {
        pressJump();
        float highest = ground;
        for (int i = 0; i < 10; ++i) {
            frame();
            highest = std::max(highest, hero().position().y);
        }
        EXPECT_GT(highest - ground, 0.1f) << "jump " << jump;
        settle();
    }
}

TEST_F(ControllerTest, WithCrouchSpeedZeroTheHeroStopsAndDoesNotTurnUnderACeiling) {
    load({{20, 0.5f, 40, 1}, {12, 2.5f, 8, 1}}, {12, 1},
         R"("CharacterController2D.m_CrouchSpeed": 0)");
    settle();
    holdAxis(-1.0f);
    frames(30);
    EXPECT_TRUE(controller().crouching());
    EXPECT_NEAR(body().velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(hero().localScale().x, 1.0f);
    EXPECT_FALSE(upperBody().enabled());
}

TEST_F(ControllerTest, AirControlDecidesWhetherAnAirborneHeroIsSteered) {
    struct Case {
        bool airControl;
        bool steered;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        load(kFlatGround, {5, 20},
             std::string(R"("CharacterController2D.m_AirControl": )") +
                 (c.airControl ? "true" : "false"));
        frame();
        body().setVelocity({5.0f, 0.0f});
        holdAxis(-1.0f);
        frames(3);
        ASSERT_FALSE(controller().grounded());
        if (c.steered) {
            EXPECT_LT(body().velocity().x, 0.0f);
            EXPECT_EQ(hero().localScale().x, -1.0f);
        } else {
            EXPECT_FLOAT_EQ(body().velocity().x, 5.0f);
            EXPECT_EQ(hero().localScale().x, 1.0f);
        }
        // A jump press in the air does nothing either way.
        const float vy = body().velocity().y;
        pressJump();
        frames(2);
        EXPECT_LT(body().velocity().y, vy);
    }
}

TEST_F(ControllerTest, SmoothingTimeZeroReachesTheTargetInOneStep) {
    load(kFlatGround, {5, 1}, R"("CharacterController2D.m_MovementSmoothing": 0)");
    settle();
    holdAxis(1.0f);
    frame();  // the frame reads the axis
    frame();  // the step moves
    EXPECT_NEAR(body().velocity().x, 20.0f, 0.001f);
}

TEST_F(ControllerTest, TheHerosOwnColliderIsNoGroundButIsACeiling) {
    // The hero's root on the ground layer, high in the air: its own body overlaps both
    // check circles once they are moved onto it.
    load(kFlatGround, {5, 20}, "", "");
    hero().setLayer(8);
    named("CeilingCheck").setLocalPosition({0.0f, 0.5f, 0.0f});
    frames(2);
    EXPECT_FALSE(controller().grounded());
    EXPECT_TRUE(controller().crouching());
    EXPECT_EQ(log().count("land"), 0);
}

TEST_F(ControllerTest, AChildsColliderOnTheGroundLayerIsBothGroundAndCeiling) {
    load(kFlatGround, {5, 20});
    engine::Entity& upper = named("UpperBody");
    upper.setLayer(8);
    named("GroundCheck").setLocalPosition({0.0f, 1.35f, 0.0f});
    // The ceiling check sits in the upper body, which the crouch then switches off (so
    // the next step finds neither).
    frame();
    EXPECT_TRUE(controller().grounded());
    EXPECT_EQ(log().count("land"), 1);
    EXPECT_EQ(log().count("crouch"), 1);
}

TEST_F(ControllerTest, TheSelfRunningInputIgnoresTheAxisAndTheRunSpeed) {
    PlayerMovement::runSpeed = 210.0f;
    const std::string runner = R"(
        {"name": "Runner", "layer": 9, "position": [2, 1], "components": [
          {"type": "Rigidbody2D", "gravityScale": 1.2},
          {"type": "BoxCollider2D", "size": [0.8, 1.8], "offset": [0, 0.9], "friction": 0},
          {"type": "CharacterController2D", "m_WhatIsGround": [8], "m_GroundCheck": "./Feet",
           "m_CeilingCheck": "./Head"},
          {"type": "Animator"},
          {"type": "SpeedRunScript", "controller": ".", "animator": ".", "runSpeed": 55}],
         "children": [{"name": "Feet"}, {"name": "Head", "position": [0.35, 1.65]}]},)";
    // The hero runs left from the far end, the runner right: they do not meet.
    load(kFlatGround, {38, 1}, "", runner);
    holdAxis(-1.0f);
    engine::Entity& r = named("Runner");
    frames(30);
    EXPECT_FLOAT_EQ(r.get<engine::Animator>()->getFloat("Speed"), 100.0f);
    EXPECT_NEAR(r.get<engine::Rigidbody2D>()->velocity().x, 20.0f, 0.01f);
    EXPECT_EQ(r.localScale().x, 1.0f);
    // Jumping follows the button.
    pressJump();
    frames(2);
    EXPECT_GT(r.get<engine::Rigidbody2D>()->velocity().y, 5.0f);
}

}  // namespace
}  // namespace player_test
