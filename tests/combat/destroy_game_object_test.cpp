// DestroyGameObject: its object lives 0.2 game seconds from the component's first run.

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/world.h"
#include "game/combat/destroy_game_object.h"

namespace {

// 1/64 s is exact in binary: 12 frames are 0.1875 s, 13 frames 0.203125 s.
constexpr float kStep = 1.0f / 64.0f;

TEST(DestroyGameObject, TheObjectAndItsChildrenGoOnceTwoTenthsOfAGameSecondHavePassed) {
    engine::World world;
    // A frame before the effect exists puts the world's time above 0, so a countdown measured from
    // time 0 instead of from the first run would end too early.
    world.frame(kStep);  // the clock does not start at 0
    engine::Entity& effect = world.createEntity("Effect");
    world.createEntity("Spark", &effect);
    effect.add<DestroyGameObject>();
    // The test must ask the handle and not the reference, since the reference dangles once the
    // entity is destroyed.
    const engine::EntityHandle handle = effect.handle();
    for (int i = 0; i < 12; ++i) world.frame(kStep);
    ASSERT_NE(handle.get(), nullptr) << "still there after 0.1875 s";
    world.frame(kStep);
    EXPECT_EQ(handle.get(), nullptr) << "gone after 0.203125 s";
    EXPECT_EQ(world.findByName("Spark"), nullptr) << "with everything it carries";
}

// Six frames before the pause and six after it make 12 running frames, or 0.1875 s, so the effect
// is still there; the thirteenth removes it. The 100 paused frames would be over 1.5 s if they
// counted.
TEST(DestroyGameObject, ThePauseStopsTheCountdown) {
    engine::World world;
    engine::Entity& effect = world.createEntity("Effect");
    effect.add<DestroyGameObject>();
    const engine::EntityHandle handle = effect.handle();
    for (int i = 0; i < 6; ++i) world.frame(kStep);
    world.setTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.frame(kStep);
    ASSERT_NE(handle.get(), nullptr) << "no game time passes at time scale 0";
    world.setTimeScale(1.0f);
    for (int i = 0; i < 6; ++i) world.frame(kStep);
    ASSERT_NE(handle.get(), nullptr);
    world.frame(kStep);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(DestroyGameObject, TheCountdownStartsAtTheFirstRunNotAtCreation) {
    engine::World world;
    engine::Entity& effect = world.createEntity("Effect");
    // The effect is switched off before the component is added, so the component cannot run yet.
    // The 40 frames that follow last 0.625 s, over three times its lifetime, and must not use any
    // of it up.
    effect.setActive(false);
    effect.add<DestroyGameObject>();
    const engine::EntityHandle handle = effect.handle();
    for (int i = 0; i < 40; ++i) world.frame(kStep);
    effect.setActive(true);
    for (int i = 0; i < 12; ++i) world.frame(kStep);
    ASSERT_NE(handle.get(), nullptr);
    world.frame(kStep);
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
