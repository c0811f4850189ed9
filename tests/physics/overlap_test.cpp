// overlapCircleAll / overlapCircle: layer masks, triggers skipped, creation order.

#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, OverlapListsNonTriggerCollidersOfTheMaskInCreationOrder) {
    // Made right to left, so that neither place nor Box2D's tree gives this order.
    box(make("Third", {2.0f, 0.0f}, 8), {1.0f, 1.0f});
    box(make("Ignored", {1.5f, 0.0f}, 9), {1.0f, 1.0f});
    box(make("Zone", {1.0f, 0.0f}, 8), {1.0f, 1.0f}, true);
    engine::Entity& second = make("Second", {0.5f, 0.0f}, 11);
    engine::CircleCollider2D& round = second.add<engine::CircleCollider2D>();
    round.setRadius(0.5f);
    body(make("Falling", {0.0f, 0.0f}, 8));
    box(*world.findByName("Falling"), {1.0f, 1.0f});

    struct Case {
        engine::Vec2 centre;
        float radius;
        engine::LayerMask mask;
        const char* found;
    };
    const Case cases[] = {
        {{1.0f, 0.0f}, 3.0f, layers({8, 11}), "Third Second Falling"},
        {{1.0f, 0.0f}, 3.0f, layers({8}), "Third Falling"},
        {{1.0f, 0.0f}, 3.0f, layers({9}), "Ignored"},
        {{1.0f, 0.0f}, 3.0f, layers({}), ""},
        {{1.2f, 0.0f}, 0.0f, layers({8, 9, 11}), "Ignored"},  // the trigger is skipped
        {{1.2f, 0.0f}, 0.0f, layers({8}), ""},
        {{2.6f, 0.0f}, 0.0f, layers({8}), ""},  // just past Third
        {{2.6f, 0.0f}, 0.11f, layers({8}), "Third"},
        {{0.5f, 0.6f}, 0.2f, layers({11}), "Second"},
        {{0.5f, 1.3f}, 0.2f, layers({11}), ""},
        {{-20.0f, 0.0f}, 1.0f, engine::LayerMask{~0u}, ""},
    };
    // Few colliders are tested one by one; with a crowd far away, through the broad phase.
    for (const char* way : {"one by one", "broad phase"}) {
        SCOPED_TRACE(way);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("circle at ") + std::to_string(c.centre.x) + " " +
                         std::to_string(c.centre.y) + " r " + std::to_string(c.radius));
            EXPECT_EQ(names(physics.overlapCircleAll(c.centre, c.radius, c.mask)), c.found);
            EXPECT_EQ(physics.overlapCircle(c.centre, c.radius, c.mask), *c.found != '\0');
        }
        crowd(world);
    }
}

TEST_F(PhysicsTest, OverlapSeesMovesAndFieldWritesMadeBetweenSteps) {
    engine::Entity& e = make("Crate", {0.0f, 0.0f}, 8);
    engine::BoxCollider2D& c = box(e, {1.0f, 1.0f});
    e.setPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(names(physics.overlapCircleAll({10.0f, 0.0f}, 0.1f, layers({8}))), "Crate");
    // A write through reflection (console, animator) is seen by the next query.
    engine::BoxCollider2D::staticClassInfo().field("size")->set(c, engine::Vec2{4.0f, 1.0f});
    EXPECT_TRUE(physics.overlapCircle({11.8f, 0.0f}, 0.1f, layers({8})));
    engine::BoxCollider2D::staticClassInfo().field("isTrigger")->set(c, true);
    EXPECT_FALSE(physics.overlapCircle({10.0f, 0.0f}, 0.1f, layers({8})));
}

TEST_F(PhysicsTest, ALayerChangeAfterJoiningCountsForQueries) {
    engine::Entity& e = make("Crate", {0.0f, 0.0f}, 8);
    box(e, {1.0f, 1.0f});
    e.setLayer(20);
    EXPECT_FALSE(physics.overlapCircle({0.0f, 0.0f}, 0.1f, layers({8})));
    EXPECT_TRUE(physics.overlapCircle({0.0f, 0.0f}, 0.1f, layers({20})));
}

}  // namespace
}  // namespace physics_test
