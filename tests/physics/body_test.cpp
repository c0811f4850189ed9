// Bodies: gravity, forces, velocity, body types, teleports.

#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody2D;
using engine::Vec2;

TEST_F(PhysicsTest, FallingBodyLandsOnTileGroundAndRests) {
    flatGround(20, 2);
    engine::Entity& crate = make("Crate", {5.0f, 4.0f});
    body(crate);
    box(crate, {1.0f, 1.0f});
    // 150 steps of 0.02 s make 3 s. The crate falls 3.5 units, from a centre at 4 to one at 0.5,
    // in about 0.85 s, which leaves time to settle.
    step(150);
    EXPECT_NEAR(crate.position().x, 5.0f, 1e-4f);
    // Box2D keeps a skin of about a hundredth of a unit between shapes.
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate.get<Rigidbody2D>()->velocity().y, 0.0f, 1e-3f);
}

// The expected speed is force times 0.02 over mass: 400 gives 8 at mass 1 and 4 at mass 2, and -50
// at mass 0.5 gives -2.
TEST_F(PhysicsTest, AddForceActsForOneStepAsForceTimesStepOverMass) {
    struct Case {
        float mass, gravityScale;
        Vec2 force;
        Vec2 velocityAfter;
    };
    // The speed gravity adds in one step, about 0.196, so the third case ends its first step near
    // 7.80.
    const float g = 9.81f * engine::Time::kFixedDeltaTime;
    const Case cases[] = {
        {1.0f, 0.0f, {0.0f, 400.0f}, {0.0f, 8.0f}},
        {2.0f, 0.0f, {0.0f, 400.0f}, {0.0f, 4.0f}},
        {1.0f, 1.0f, {0.0f, 400.0f}, {0.0f, 8.0f - g}},
        {0.5f, 0.0f, {-50.0f, 25.0f}, {-2.0f, 1.0f}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE("mass " + std::to_string(c.mass));
        engine::Entity& e = make("Jumper", {x, 0.0f});
        x += 10.0f;  // clear of the last one, removed at the end of this frame
        Rigidbody2D& b = body(e, c.gravityScale);
        b.setMass(c.mass);
        box(e, {1.0f, 1.0f});
        b.addForce(c.force);
        step();
        EXPECT_NEAR(b.velocity().x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(b.velocity().y, c.velocityAfter.y, 1e-4f);
        // The force was for that step only.
        step();
        EXPECT_NEAR(b.velocity().x, c.velocityAfter.x, 1e-4f);
        // A second step adds gravity alone: the third case loses another 0.196, and the cases
        // without gravity keep their speed. A force still held would have doubled the gain.
        EXPECT_NEAR(b.velocity().y, c.velocityAfter.y - c.gravityScale * g, 1e-4f);
        world.destroy(e);
    }
}

TEST_F(PhysicsTest, AddForceInAFixedUpdateActsInThatStep) {
    engine::Entity& e = make("Jumper", {0.0f, 0.0f});
    Rigidbody2D& b = body(e, 0.0f);
    box(e, {1.0f, 1.0f});
    // The hook pushes again in every fixed update, so the speed grows by 8 a step. If the push
    // took effect a step late, the first check would find 0 instead of 8.
    e.add<FixedHook>().run = [&b] { b.addForce({0.0f, 400.0f}); };
    step();
    EXPECT_NEAR(b.velocity().y, 8.0f, 1e-4f);
    step();
    EXPECT_NEAR(b.velocity().y, 16.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodyTypesMoveAsTheirKindDoes) {
    engine::Entity& dynamic = make("Dynamic", {0.0f, 10.0f});
    engine::Entity& kinematic = make("Kinematic", {10.0f, 10.0f});
    engine::Entity& fixed = make("Static", {20.0f, 10.0f});
    body(dynamic);
    body(kinematic).setBodyType(Rigidbody2D::BodyType::Kinematic);
    body(fixed).setBodyType(Rigidbody2D::BodyType::Static);
    for (engine::Entity* e : {&dynamic, &kinematic, &fixed}) {
        box(*e, {1.0f, 1.0f});
        e->get<Rigidbody2D>()->setVelocity({1.0f, 0.0f});
        // The three bodies get the same speed and the same push, so any difference in the result
        // comes from the body type.
        e->get<Rigidbody2D>()->addForce({0.0f, 1000.0f});
    }
    step(50);  // one second
    EXPECT_NEAR(dynamic.position().x, 1.0f, 1e-3f);
    EXPECT_GT(dynamic.position().y, 10.0f);  // the force won over a second of gravity
    EXPECT_NEAR(kinematic.position().x, 11.0f, 1e-3f);
    // Neither gravity nor the push moves a kinematic body; it follows its set velocity, 1 unit
    // along x in the second.
    EXPECT_NEAR(kinematic.position().y, 10.0f, 1e-6f);
    EXPECT_EQ(fixed.position().x, 20.0f);
    EXPECT_EQ(fixed.position().y, 10.0f);
}

TEST_F(PhysicsTest, SettingThePositionTeleportsTheBodyAndKeepsItsVelocity) {
    engine::Entity& e = make("Runner", {0.0f, 0.0f});
    Rigidbody2D& b = body(e, 0.0f);
    box(e, {1.0f, 1.0f});
    b.setVelocity({2.0f, 0.0f});
    step(10);
    // Ten steps of 0.02 s at speed 2 cover 0.4.
    EXPECT_NEAR(e.position().x, 0.4f, 1e-4f);
    e.setPosition({50.0f, 3.0f, 0.0f});
    step();
    // One more step adds 2 times 0.02 to the new place, so the teleport neither stops the body nor
    // swallows a step of its motion.
    EXPECT_NEAR(e.position().x, 50.04f, 1e-4f);
    EXPECT_NEAR(e.position().y, 3.0f, 1e-6f);
    EXPECT_NEAR(b.velocity().x, 2.0f, 1e-6f);
    // The two queries ask the physics world itself: the shape must be at the new place and gone
    // from the old one, which the entity's position alone would not prove.
    EXPECT_TRUE(physics.overlapCircle({50.04f, 3.0f}, 0.1f, layers({0})));
    EXPECT_FALSE(physics.overlapCircle({0.4f, 0.0f}, 0.1f, layers({0})));
}

TEST_F(PhysicsTest, FieldsWrittenThroughReflectionReachTheBodyAtTheNextStep) {
    engine::Entity& e = make("Runner", {0.0f, 0.0f});
    Rigidbody2D& b = body(e);
    box(e, {1.0f, 1.0f});
    const engine::ClassInfo& info = Rigidbody2D::staticClassInfo();
    // Written straight into the fields, not through the setters, so the body has to pick the
    // values up. Had gravity stayed on, y would have dropped within the second.
    info.field("gravityScale")->set(b, 0.0f);
    info.field("velocity")->set(b, Vec2{3.0f, 0.0f});
    step(50);
    EXPECT_NEAR(e.position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(e.position().y, 0.0f, 1e-6f);
    info.field("bodyType")->set(b, std::int32_t{2});
    step(10);
    // Ten more steps at speed 3 would have reached 3.6, so staying at 3 shows that the new body
    // type took effect.
    EXPECT_NEAR(e.position().x, 3.0f, 1e-3f);
}

TEST_F(PhysicsTest, OnlyABodyWithoutFixedRotationTipsOffALedge) {
    // A ledge ending at x = 0; each crate's centre is 0.3 past it.
    engine::Entity& ledge = make("Ledge", {-5.0f, -0.5f});
    // Centred on -5 and 10 wide, the ledge spans -10 to 0 with its top at y = 0, where a crate
    // centred at 0.5 just stands.
    box(ledge, {10.0f, 1.0f});
    for (const bool fixed : {true, false}) {
        SCOPED_TRACE(fixed ? "fixed rotation" : "free rotation");
        // The crate spans -0.2 to 0.8, so it touches the ledge but its centre of mass has no
        // support. Only a locked rotation keeps it from tipping.
        engine::Entity& crate = make("Crate", {0.3f, 0.5f});
        Rigidbody2D& b = body(crate);
        b.setFixedRotation(fixed);
        box(crate, {1.0f, 1.0f});
        step(100);
        if (fixed) {
            EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
            EXPECT_EQ(b.angle(), 0.0f);
        } else {
            // Below -0.5 the centre has dropped more than a whole crate height, which a crate
            // merely leaning on the edge would not do.
            EXPECT_LT(crate.position().y, -0.5f);
            EXPECT_GT(std::abs(b.angle()), 0.3f);
        }
        world.destroy(crate);
        // Lets the removal happen before the second crate is made at the same spot.
        step();
    }
}

}  // namespace
}  // namespace physics_test
