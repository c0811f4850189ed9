// The hero template's animation on the real physics: the poses follow the controller,
// every skin animates, the sword swing switches the hit box on for the swing, and the
// bow shot carries it along the arrow's flight and back; both reach enemies.

#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/enemy_slots.h"
#include "game/combat/player_hit.h"
#include "game/player/player_movement.h"
#include "hero_fixture.h"

namespace player_test {
namespace {

class HeroTemplateTest : public HeroTest {
protected:
    // `BowUse` is static and each shot lowers it, so it is set before and after each test to keep
    // them independent of order.
    void SetUp() override { PlayerMovement::BowUse = 9; }
    void TearDown() override { PlayerMovement::BowUse = 9; }

    int frameOf(const std::string& skin) {
        return named(skin).get<engine::SpriteRenderer>()->frame;
    }
    engine::Collider2D& hitBox() { return *named("HitBox").get<engine::Collider2D>(); }
    PlayerHit& hits() { return *named("HitBox").get<PlayerHit>(); }
    std::int32_t health(const char* enemy) { return hits().health(enemySlotByName(enemy)); }
    PlayerMovement& input() { return *hero().get<PlayerMovement>(); }
    /// Frames until the animator is in `state` (at most 100).
    bool reach(const std::string& state) {
        // The state is tested before each frame, so a state already current returns at once
        // without advancing. The final comparison also catches one reached in the hundredth frame.
        for (int i = 0; i < 100 && animator().currentState() != state; ++i) frame();
        return animator().currentState() == state;
    }
};

// An enemy trigger of the slot `name` centred at x, standing on the ground.
std::string enemy(const std::string& name, float x) {
    // The trailing comma lets calls be joined and passed as `extraEntities`. With height 1.6 and
    // offset 0.8 the box starts exactly at y 1, the ground's top.
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": 10, "position": [)" +
           std::to_string(x) +
           R"(, 1], "components": [{"type": "BoxCollider2D", "size": [0.8, 1.6], "offset": [0, 0.8], "isTrigger": true}]},)";
}

TEST_F(HeroTemplateTest, PosesFollowTheControllerOnEverySkin) {
    // The second box spans x 12 to 16 with its underside at 2.5 - 0.5 = 2, one unit above the
    // ground, too low for a standing hero.
    load({{20, 0.5f, 40, 1}, {14, 2.5f, 4, 1}}, {5, 1});
    settle();
    frames(2);
    EXPECT_EQ(animator().currentState(), "idle");
    // The checks in this test tell poses apart by frame number: idle up to 1, run 2 to 5, jump 6,
    // crouch 7.
    EXPECT_LE(frameOf("Skin1"), 1);

    pressJump();
    ASSERT_TRUE(reach("jump"));
    EXPECT_EQ(frameOf("Skin1"), 6);
    ASSERT_TRUE(reach("idle")) << "back on the ground";

    holdAxis(1.0f);
    ASSERT_TRUE(reach("run"));
    frames(7);
    EXPECT_GE(frameOf("Skin1"), 2);
    EXPECT_LE(frameOf("Skin1"), 5);
    // Inactive skins follow, so a skin chosen later shows the same pose.
    EXPECT_FALSE(named("Skin7").activeInHierarchy());
    EXPECT_EQ(frameOf("Skin7"), frameOf("Skin1"));

    ASSERT_TRUE(reach("crouch")) << "under the ceiling at x 12..16";
    EXPECT_EQ(frameOf("Skin19"), 7);
    ASSERT_TRUE(reach("run")) << "out from under it";
}

TEST_F(HeroTemplateTest, TheSwordSwingSwitchesTheHitBoxOnForTheSwing) {
    // The Zombie's box covers x 5.6 to 6.4, just in front of the hero at 5.
    load(kFlatGround, {5, 1}, "", enemy("Zombie", 6.0f));
    settle();
    EXPECT_FALSE(hitBox().enabled());
    frames(10);
    EXPECT_EQ(health("Zombie"), 40) << "an idle hero strikes nothing";

    input().SwordAttack();
    ASSERT_TRUE(reach("sword"));
    // Collected over the whole swing, because the hit box need not be on in every frame of it.
    bool onDuringSwing = false;
    while (animator().currentState() == "sword") {
        onDuringSwing = onDuringSwing || hitBox().enabled();
        EXPECT_TRUE(hitBox().isTrigger());
        frame();
    }
    EXPECT_TRUE(onDuringSwing);
    EXPECT_FALSE(hitBox().enabled());
    // A strike takes 5, so 40 becomes 35; a second hit in the same swing would leave 30.
    EXPECT_EQ(health("Zombie"), 35) << "one strike per swing";
    // A trigger still set here could start another swing.
    EXPECT_FALSE(animator().isTriggerSet("hit"));
}

TEST_F(HeroTemplateTest, TheBowShotCarriesTheHitBoxAlongTheArrowsFlightAndBack) {
    // The Zombie covers x 10.6 to 11.4 and the EnderMan 19.6 to 20.4, so one lies inside the
    // flight from x 5 and the other past its end.
    load(kFlatGround, {5, 1}, "", enemy("Zombie", 11.0f) + enemy("EnderMan", 20.0f));
    settle();
    // Taken before the shot, as the animation moves the box and must bring it back to this value.
    const float rest = named("HitBox").localPosition().x;
    input().BowShoot();
    ASSERT_TRUE(reach("bow"));
    float farthest = rest;
    bool arrowShown = false;
    while (animator().currentState() == "bow") {
        farthest = std::max(farthest, named("HitBox").localPosition().x);
        arrowShown = arrowShown || named("Arrow").activeInHierarchy();
        frame();
    }
    EXPECT_GT(farthest, 8.0f);
    EXPECT_TRUE(arrowShown);
    EXPECT_FALSE(named("Arrow").activeInHierarchy());
    EXPECT_FLOAT_EQ(named("HitBox").localPosition().x, rest);
    EXPECT_FALSE(hitBox().enabled());
    // The box crosses the Zombie going out and coming back, yet only one strike of 5 may count.
    EXPECT_EQ(health("Zombie"), 35) << "hit once, on the way out";
    EXPECT_EQ(health("EnderMan"), 70) << "beyond the arrow's reach";
    EXPECT_EQ(PlayerMovement::BowUse, 8);
}

TEST_F(HeroTemplateTest, AFlippedHeroShootsTheOtherWay) {
    load(kFlatGround, {20, 1}, "", enemy("Zombie", 14.0f));
    settle();
    // Three frames of left input turn the hero; the facing stays after the axis is released.
    // Waiting for idle lets the shot start from a standing pose.
    holdAxis(-1.0f);
    frames(3);
    holdAxis(0.0f);
    ASSERT_TRUE(reach("idle"));
    input().BowShoot();
    ASSERT_TRUE(reach("bow"));
    float leftmost = hero().position().x;
    while (animator().currentState() == "bow") {
        // World position is needed here: the flip mirrors the hero's scale, so the box's local x
        // does not show the direction.
        leftmost = std::min(leftmost, named("HitBox").position().x);
        frame();
    }
    // From about x 20 the box must get past 12, which takes it through the Zombie at 14.
    EXPECT_LT(leftmost, hero().position().x - 8.0f);
    EXPECT_EQ(health("Zombie"), 35);
}

}  // namespace
}  // namespace player_test
