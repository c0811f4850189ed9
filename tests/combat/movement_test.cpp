// The two enemy walkers: the signed distance, the 20 and 10 unit boundaries, the
// straight-line move that lands on the hero and flattens z, and the facing rule.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/entity.h"
#include "engine/world.h"
#include "game/combat/skeleton_movement.h"
#include "game/combat/zombie_atk.h"

namespace {

using engine::Vec3;

// A frame step exact in binary, so expected positions are exact too.
constexpr float kStep = 0.25f;

// Each test gets a new world and places the hero and the walkers by hand, with no level loaded.
// Walkers look for the hero once, so the hero has to exist before the first frame.
class WalkerTest : public ::testing::Test {
protected:
    engine::Entity& hero(Vec3 at) {
        engine::Entity& h = world.createEntity("PlayerMovement");
        // The walkers find the hero by this tag; the name alone is not enough.
        h.setTag("Player");
        h.setPosition(at);
        return h;
    }
    template <class Walker>
    engine::Entity& enemy(Vec3 at, Vec3 scale = {1.0f, 1.0f, 1.0f}) {
        engine::Entity& e = world.createEntity("Enemy");
        e.setPosition(at);
        e.setLocalScale(scale);
        e.add<Walker>();
        return e;
    }
    engine::World world;
};

// One hero position and what a single frame makes of it.
struct Case {
    const char* what;
    bool skeleton;
    float heroX;   ///< the enemy stands at x 100, y 0, z 3
    float movedX;  ///< enemy x after one frame
    // The enemy starts with x scale 2, so 2 means that it did not turn at all, 1 that it faces
    // left and -1 that it faces right.
    float scaleX;
};

// Default speeds: zombie 10 (2.5 per frame), skeleton 5 (1.25 per frame).
const Case kCases[] = {
    {"zombie, hero 25 to its left: stays, unturned", false, 75.0f, 100.0f, 2.0f},
    {"zombie, hero exactly 20 to its left: moves and faces left", false, 80.0f, 97.5f, 1.0f},
    {"zombie, hero 5 to its left", false, 95.0f, 97.5f, 1.0f},
    {"zombie, hero 100 to its right: moves and faces right", false, 200.0f, 102.5f, -1.0f},
    {"skeleton, hero 25 to its left: stays, unturned", true, 75.0f, 100.0f, 2.0f},
    {"skeleton, hero exactly 20 to its left: moves", true, 80.0f, 98.75f, 1.0f},
    {"skeleton, hero 15 to its left: moves", true, 85.0f, 98.75f, 1.0f},
    {"skeleton, hero exactly 10 to its left: faces only", true, 90.0f, 100.0f, 1.0f},
    {"skeleton, hero 5 to its left: faces only", true, 95.0f, 100.0f, 1.0f},
    {"skeleton, hero 3 to its right: faces only", true, 103.0f, 100.0f, -1.0f},
    {"skeleton, hero 100 to its right: faces only", true, 200.0f, 100.0f, -1.0f},
};

class WalkerBoundaries : public WalkerTest, public ::testing::WithParamInterface<Case> {};

// The distance is signed, own x minus hero x, and the zombie walks while it is at most 20. With
// the hero at 80 it is 20, so the zombie moves 2.5 to 97.5; with the hero at 200 it is -100, which
// also passes, so it chases to the right however far that is. The skeleton walks only when the
// distance is above 10 and at most 20, and otherwise just turns once it is 20 or less.
TEST_P(WalkerBoundaries, MoveAndFaceByTheSignedDistance) {
    const Case& c = GetParam();
    hero({c.heroX, 0.0f, 0.0f});
    // An editor x scale of 2 shows whether the facing rule ran at all.
    engine::Entity& e = c.skeleton
                            ? enemy<SkeletonMovement>({100.0f, 0.0f, 3.0f}, {2.0f, 3.0f, 4.0f})
                            : enemy<ZombieAtk>({100.0f, 0.0f, 3.0f}, {2.0f, 3.0f, 4.0f});
    world.frame(kStep);
    const bool moved = c.movedX != 100.0f;
    EXPECT_EQ(e.position().x, c.movedX) << c.what;
    EXPECT_EQ(e.position().y, 0.0f) << c.what;
    EXPECT_EQ(e.position().z, moved ? 0.0f : 3.0f) << c.what << ": z becomes 0 on a move only";
    EXPECT_EQ(e.localScale().x, c.scaleX) << c.what;
    EXPECT_EQ(e.localScale().y, 3.0f) << c.what << ": y and z scale are never touched";
    EXPECT_EQ(e.localScale().z, 4.0f) << c.what;
    const std::string field = c.skeleton ? "SkeletonMovement" : "ZombieAtk";
    // Looking the walker up by class name lets the same checks serve both types.
    const engine::Component* walker = e.getByClassName(field);
    ASSERT_NE(walker, nullptr);
    const auto d = walker->classInfo().field("distancediff")->get(*walker);
    // The field keeps the distance from before the move: with the hero at 80 it reads 20, although
    // the zombie then stands at 97.5.
    EXPECT_EQ(std::get<float>(d), 100.0f - c.heroX) << c.what << ": own x minus hero x";
}

INSTANTIATE_TEST_SUITE_P(Table, WalkerBoundaries, ::testing::ValuesIn(kCases));

TEST_F(WalkerTest, AMoveAlongTheDiagonalKeepsToTheLineAndTheLastStepLandsOnTheHero) {
    // The hero is 5 units away on a 3-4-5 triangle, so a step of 2 goes to (1.2, 1.6). Three steps
    // would cover 6 units; the last is cut short at the hero. The different z values show that
    // depth is neither followed nor kept.
    hero({3.0f, 4.0f, 7.0f});
    engine::Entity& e = enemy<ZombieAtk>({0.0f, 0.0f, 2.0f});
    e.get<ZombieAtk>()->speed = 8.0f;  // 2 units per frame along a line 5 units long
    world.frame(kStep);
    EXPECT_FLOAT_EQ(e.position().x, 1.2f);
    EXPECT_FLOAT_EQ(e.position().y, 1.6f);
    EXPECT_EQ(e.position().z, 0.0f) << "z goes to 0, not to the hero's z";
    world.frame(kStep);
    world.frame(kStep);
    EXPECT_EQ(e.position(), (Vec3{3.0f, 4.0f, 0.0f})) << "the step overshoots, so it lands exactly";
    EXPECT_EQ(e.localScale().x, 1.0f) << "equal x faces +1";
    world.frame(kStep);
    EXPECT_EQ(e.position(), (Vec3{3.0f, 4.0f, 0.0f})) << "on the hero it stays there";
}

TEST_F(WalkerTest, NegativeSpeedBacksAwayAlongTheSameLine) {
    hero({10.0f, 0.0f, 0.0f});
    engine::Entity& zombie = enemy<ZombieAtk>({0.0f, 0.0f, 0.0f});
    zombie.get<ZombieAtk>()->speed = -4.0f;
    engine::Entity& skeleton = enemy<SkeletonMovement>({25.0f, 0.0f, 0.0f});
    skeleton.get<SkeletonMovement>()->speed = -4.0f;
    // Speed -4 gives a step of 1 away from the hero: the zombie goes from 0 to -1 and the
    // skeleton, 15 units off, from 25 to 26.
    world.frame(kStep);
    EXPECT_EQ(zombie.position().x, -1.0f);
    EXPECT_EQ(zombie.localScale().x, -1.0f) << "it still faces the hero";
    EXPECT_EQ(skeleton.position().x, 26.0f);
    // The zombie keeps fleeing while the hero is to its right; the skeleton makes its
    // last step at exactly 20 units and then stands.
    for (int i = 0; i < 8; ++i) world.frame(kStep);
    EXPECT_EQ(zombie.position().x, -9.0f);
    // Six of the nine frames move the skeleton, at distances 15 to 20. At 31 it is 21 units away
    // and stops.
    EXPECT_EQ(skeleton.position().x, 31.0f);
}

TEST_F(WalkerTest, AtTimeScaleZeroTheyTurnButDoNotMove) {
    // The hero starts on the left so that both walkers first face left; only a turn made during
    // the pause can then give the scale of -1.
    engine::Entity& h = hero({-5.0f, 0.0f, 0.0f});
    engine::Entity& zombie = enemy<ZombieAtk>({0.0f, 0.0f, 0.0f});
    engine::Entity& skeleton = enemy<SkeletonMovement>({10.0f, 0.0f, 0.0f});
    world.frame(kStep);
    world.setTimeScale(0.0f);
    const float zombieX = zombie.position().x;
    const float skeletonX = skeleton.position().x;
    // The hero is now to the right, where a zombie would give chase at any distance, so its
    // unchanged x shows that the step is scaled by game time.
    h.setPosition({50.0f, 0.0f, 0.0f});
    world.frame(kStep);
    world.frame(kStep);
    EXPECT_EQ(zombie.position().x, zombieX);
    EXPECT_EQ(skeleton.position().x, skeletonX);
    EXPECT_EQ(zombie.localScale().x, -1.0f);
    EXPECT_EQ(skeleton.localScale().x, -1.0f);
}

TEST_F(WalkerTest, WithoutAnObjectTaggedPlayerTheyStandStillUnturnedForGood) {
    engine::Entity& untagged = world.createEntity("PlayerMovement");
    // The object has the hero's name and stands within walking range of both, 5 and 15 units away,
    // so a search by name would set them moving. The z of 3 and x scale of 2 would give away any
    // step or turn.
    untagged.setPosition({-5.0f, 0.0f, 0.0f});
    engine::Entity& zombie = enemy<ZombieAtk>({0.0f, 0.0f, 3.0f}, {2.0f, 1.0f, 1.0f});
    engine::Entity& skeleton = enemy<SkeletonMovement>({10.0f, 0.0f, 3.0f}, {2.0f, 1.0f, 1.0f});
    world.frame(kStep);
    // A hero tagged later is never looked up again.
    untagged.setTag("Player");
    world.frame(kStep);
    for (engine::Entity* e : {&zombie, &skeleton}) {
        EXPECT_EQ(e->position().z, 3.0f);
        EXPECT_EQ(e->localScale().x, 2.0f);
    }
    EXPECT_EQ(zombie.position().x, 0.0f);
    EXPECT_EQ(skeleton.position().x, 10.0f);
}

TEST_F(WalkerTest, TheHeroIsFoundOnceAndAGoneHeroLeavesThemStanding) {
    engine::Entity& first = hero({-5.0f, 0.0f, 0.0f});
    engine::Entity& zombie = enemy<ZombieAtk>({0.0f, 0.0f, 0.0f});
    world.frame(kStep);
    EXPECT_EQ(zombie.position().x, -2.5f);
    hero({40.0f, 0.0f, 0.0f});  // a second hero does not take over
    world.frame(kStep);
    EXPECT_EQ(zombie.position().x, -5.0f);
    // The second hero is still there at x 40. A walker that searched again would now leave -5 and
    // walk right.
    world.destroy(first);
    world.frame(kStep);
    world.frame(kStep);
    EXPECT_EQ(zombie.position().x, -5.0f);
}

TEST_F(WalkerTest, AnEditorSpeedChangesThatObjectOnly) {
    hero({-100.0f, 0.0f, 0.0f});
    engine::Entity& fast = enemy<ZombieAtk>({-90.0f, 0.0f, 0.0f});
    fast.get<ZombieAtk>()->speed = 20.0f;
    engine::Entity& plain = enemy<ZombieAtk>({-90.0f, 1.0f, 0.0f});
    world.frame(kStep);
    EXPECT_EQ(fast.position().x, -95.0f);
    // This zombie starts one unit above the hero's line, so its step of 2.5 is slanted: the way is
    // the root of 101 long, of which 10 is along x, which gives about 2.49.
    EXPECT_NEAR(plain.position().x, -90.0f - 2.5f * 10.0f / std::sqrt(101.0f), 1e-4);
    // Fresh objects still have the default speeds, so the change to one zombie did not reach the
    // class.
    EXPECT_EQ(ZombieAtk().speed, 10.0f);
    EXPECT_EQ(SkeletonMovement().speed, 5.0f);
}

}  // namespace
