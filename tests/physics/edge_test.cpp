// Edge colliders: open lines collide on both sides, loops from outside, no snags at
// their inner points; bad point lists stay out of the world.

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::EdgeCollider2D;
using engine::Vec2;

// Builds edge colliders from point lists in the fixture's world, then judges them by where balls
// and a crate end up after fixed steps, by overlap queries, and by whether the collider joined the
// world. `edge` scales its entity before adding the collider, so a negative `scaleX` mirrors the
// points. Balls are circles of radius 0.25, which sets the resting heights expected below.
class EdgeTest : public PhysicsTest {
protected:
    EdgeCollider2D& edge(Vec2 at, std::vector<Vec2> points, bool loop, float scaleX = 1.0f) {
        engine::Entity& e = make("Edge", at);
        e.setLocalScale({scaleX, 1.0f, 1.0f});
        auto& c = e.add<EdgeCollider2D>();
        c.setPoints(std::move(points), loop);
        return c;
    }
    engine::Entity& ball(Vec2 at, Vec2 velocity, float gravityScale) {
        engine::Entity& e = make("Ball", at);
        body(e, gravityScale).setVelocity(velocity);
        e.add<engine::CircleCollider2D>().setRadius(0.25f);
        return e;
    }
};

TEST_F(EdgeTest, OpenLineStopsBodiesFromAboveAndFromBelow) {
    // The balls meet different segments, at x -2 and x 2, on either side of the inner point at 0.
    edge({0.0f, 0.0f}, {{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}}, false);
    engine::Entity& above = ball({-2.0f, 2.0f}, {0.0f, 0.0f}, 1.0f);
    engine::Entity& below = ball({2.0f, -2.0f}, {0.0f, 6.0f}, 0.0f);
    step(100);
    EXPECT_NEAR(above.position().y, 0.25f, 0.02f);
    // Unstopped, it would rise 12 units in 100 steps of 0.02 s and end at y 10.
    EXPECT_LT(below.position().y, -0.2f);
}

TEST_F(EdgeTest, LoopIsSolidFromOutsideWhateverItsWindingOrMirroring) {
    const std::vector<Vec2> clockwise{{-2.0f, 0.0f}, {-2.0f, 1.0f}, {2.0f, 1.0f}, {2.0f, 0.0f}};
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        float scaleX;
    };
    const Case cases[] = {
        {"clockwise", clockwise, 1.0f},
        {"counter-clockwise", {clockwise.rbegin(), clockwise.rend()}, 1.0f},
        {"mirrored", {clockwise.rbegin(), clockwise.rend()}, -1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier loops and balls stay in the world, so each case stands 10 units further right.
        edge({x, 0.0f}, c.points, true, c.scaleX);
        engine::Entity& b = ball({x, 3.0f}, {0.0f, 0.0f}, 1.0f);
        step(100);
        // Top side at y 1 plus the ball's radius.
        EXPECT_NEAR(b.position().y, 1.25f, 0.02f);
        // Solid inside for queries too, though no outline is near.
        EXPECT_TRUE(physics.overlapCircle({x + 1.0f, 0.5f}, 0.1f, layers({0})));
        EXPECT_FALSE(physics.overlapCircle({x + 3.0f, 0.5f}, 0.1f, layers({0})));
        x += 10.0f;
    }
}

TEST_F(EdgeTest, BodySlidesAlongALineOfManyPointsWithoutCatching) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 40; ++i) points.push_back({static_cast<float>(i), 0.0f});
    edge({0.0f, 0.0f}, points, false).setFriction(0.0f);
    engine::Entity& crate = make("Crate", {1.0f, 0.5f});
    engine::Rigidbody2D& b = body(crate);
    box(crate, {0.9f, 0.9f}).setFriction(0.0f);
    step(20);
    b.setVelocity({10.0f, 0.0f});
    // At 0.2 units a step the 37 units take about 185 steps; the cap of 200 ends the loop if the
    // crate gets stuck.
    for (int i = 0; i < 200 && crate.position().x < 38.0f; ++i) {
        step();
        // With friction at zero on both colliders, lost speed here or a kick in y below means an
        // inner point was caught.
        EXPECT_NEAR(b.velocity().x, 10.0f, 1e-3f) << "at x " << crate.position().x;
        EXPECT_NEAR(b.velocity().y, 0.0f, 0.05f) << "at x " << crate.position().x;
    }
    EXPECT_GE(crate.position().x, 38.0f);
}

TEST_F(EdgeTest, BadPointListsStayOutOfTheWorld) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool loop;
    };
    const Case cases[] = {
        {"one point", {{0.0f, 0.0f}}, false},
        {"a loop of two", {{0.0f, 0.0f}, {1.0f, 0.0f}}, true},
        {"points on top of each other", {{0.0f, 0.0f}, {0.0f, 0.001f}, {1.0f, 0.0f}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EdgeCollider2D& e = edge({0.0f, 0.0f}, c.points, c.loop);
        EXPECT_FALSE(e.inWorld());
        // Mended, it joins.
        e.setPoints({{0.0f, 0.0f}, {1.0f, 0.0f}});
        // The mended list is the same two points that failed as a loop, now taken as an open line.
        EXPECT_TRUE(e.inWorld());
        world.destroy(e.entity());
        step();
    }
}

}  // namespace
}  // namespace physics_test
