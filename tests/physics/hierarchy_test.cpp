// Colliders of child entities: which body they join, and how they follow and mirror.

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vec2;

// Places colliders on child entities and probes with small circles on layer 0 to find where their
// shapes really are, before and after steps. A collider uses the body of its own entity or of a
// parent, and stands as static without one. Moves, scale changes and bodies added later must show
// in the very next probe, so several checks come before a step.
bool hits(engine::Physics2D& physics, Vec2 at) {
    return physics.overlapCircle(at, 0.05f, layers({0}));
}

TEST_F(PhysicsTest, ChildColliderJoinsTheNearestBodyAndMovesWithIt) {
    engine::Entity& hero = make("Hero", {0.0f, 0.0f});
    engine::Rigidbody2D& b = body(hero, 0.0f);
    engine::Entity& arm = make("Arm", {0.0f, 0.0f}, 0, &hero);
    arm.setLocalPosition({1.0f, 0.0f, 0.0f});
    engine::BoxCollider2D& c = box(arm, {0.5f, 0.5f});
    c.setOffset({0.5f, 0.0f});
    EXPECT_EQ(c.attachedRigidbody(), &b);
    // Arm at 1 plus offset 0.5; the box covers x 1.25 to 1.75.
    EXPECT_TRUE(hits(physics, {1.5f, 0.0f}));

    b.setVelocity({5.0f, 0.0f});
    step(10);  // 1 unit to the right
    EXPECT_NEAR(arm.position().x, 2.0f, 1e-4f);
    EXPECT_TRUE(hits(physics, {2.5f, 0.0f}));
    EXPECT_FALSE(hits(physics, {1.5f, 0.0f}));
}

TEST_F(PhysicsTest, NegativeParentScaleMirrorsTheChildsColliderOffset) {
    struct Case {
        bool withBody;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.withBody ? "on the parent's body" : "on a static body of its own");
        engine::Entity& hero = make("Hero", {10.0f, 0.0f});
        if (c.withBody) body(hero, 0.0f);
        engine::Entity& hand = make("Hand", {0.0f, 0.0f}, 0, &hero);
        hand.setLocalPosition({1.0f, 0.0f, 0.0f});
        box(hand, {0.5f, 0.5f}).setOffset({0.5f, 0.0f});
        EXPECT_TRUE(hits(physics, {11.5f, 0.0f}));

        hero.setLocalScale({-1.0f, 1.0f, 1.0f});
        EXPECT_FLOAT_EQ(hand.position().x, 9.0f);
        // The mirrored offset points left from the hand: 9 - 0.5.
        EXPECT_TRUE(hits(physics, {8.5f, 0.0f}));
        EXPECT_FALSE(hits(physics, {11.5f, 0.0f}));
        step();
        EXPECT_TRUE(hits(physics, {8.5f, 0.0f}));

        // A bigger scale grows the shape and its distance alike.
        hero.setLocalScale({2.0f, 2.0f, 1.0f});
        // Doubled, the hand is at 12 and its offset is 1, so the centre is 13 and the half width
        // 0.5: 13.4 is inside, 13.6 outside.
        EXPECT_TRUE(hits(physics, {13.0f + 0.4f, 0.0f}));
        EXPECT_FALSE(hits(physics, {13.0f + 0.6f, 0.0f}));
        world.destroy(hero);
        step();
    }
}

TEST_F(PhysicsTest, ColliderWithoutABodyFollowsItsEntityAndAnAddedBodyTakesItOver) {
    engine::Entity& crate = make("Crate", {0.0f, 0.0f});
    engine::Entity& lid = make("Lid", {0.0f, 1.0f}, 0, &crate);
    engine::BoxCollider2D& c = box(lid, {1.0f, 0.2f});
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    crate.setPosition({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(hits(physics, {5.0f, 1.0f}));

    engine::Rigidbody2D& b = body(crate, 0.0f);
    // The collider was there first, so adding a body to the parent has to move it over from its
    // static place.
    EXPECT_EQ(c.attachedRigidbody(), &b);
    b.setVelocity({0.0f, -5.0f});
    step(10);
    // Ten steps at -5 lower the crate by 1, and the lid from y 1 to 0.
    EXPECT_TRUE(hits(physics, {5.0f, 0.0f}));
    EXPECT_FALSE(hits(physics, {5.0f, 1.0f}));
}

TEST_F(PhysicsTest, ChildBodyUnderAMovingBodyKeepsItsOwnPlace) {
    engine::Entity& cart = make("Cart", {0.0f, 0.0f});
    body(cart, 0.0f).setVelocity({1.0f, 0.0f});
    box(cart, {1.0f, 1.0f});
    engine::Entity& rider = make("Rider", {0.0f, 5.0f}, 0, &cart);
    body(rider, 0.0f).setVelocity({0.0f, 1.0f});
    box(rider, {1.0f, 1.0f});
    step(50);
    EXPECT_NEAR(cart.position().x, 1.0f, 1e-3f);
    // Were the rider carried along by its parent, x would be 1 after this second.
    EXPECT_NEAR(rider.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rider.position().y, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
