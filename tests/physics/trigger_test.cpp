// Trigger enter/exit calls: order, once per entry, and what ends a pair.

#include <box2d/box2d.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsTest {
protected:
    /// A static trigger zone one unit wide that records its calls.
    engine::Entity& zone(const std::string& name, float x) {
        engine::Entity& e = make(name, {x, 0.0f});
        box(e, {1.0f, 1.0f}, true);
        e.add<TriggerLog>();
        return e;
    }
    /// A body without gravity, moving right at `speed`.
    engine::Entity& runner(float x, float speed) {
        engine::Entity& e = make("Runner", {x, 0.0f});
        body(e, 0.0f).setVelocity({speed, 0.0f});
        box(e, {0.5f, 0.5f});
        return e;
    }
};

TEST_F(TriggerTest, EnterAndExitComeInTheOrderThePairsBeganAndEnded) {
    zone("A", 3.0f);
    zone("B", 6.0f);
    runner(0.0f, 10.0f);
    step(60);
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter B Runner", "exit B Runner"));
}

TEST_F(TriggerTest, LeavingOneZoneAndEnteringTheNextInOneStepGivesTheExitFirst) {
    // B is the elder collider, so only the exits-first rule puts A's exit before it.
    zone("B", 4.6f);
    zone("A", 3.0f);
    runner(0.0f, 50.0f);  // one unit a step
    std::vector<std::size_t> callsAfterEachStep;
    for (int i = 0; i < 6; ++i) {
        step();
        callsAfterEachStep.push_back(TriggerLog::calls.size());
    }
    EXPECT_THAT(callsAfterEachStep, ::testing::Not(::testing::Contains(2u)));  // one step
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter B Runner"));
}

TEST_F(TriggerTest, StayingInsideGivesOneEnterAndLeavingOneExit) {
    zone("A", 3.0f);
    engine::Entity& r = runner(0.0f, 10.0f);
    step(16);  // at 3.2: inside
    r.get<engine::Rigidbody2D>()->setVelocity({0.0f, 0.0f});
    step(100);
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Runner"));
    // Back out the way it came, then in again: a second entry is a second enter.
    r.get<engine::Rigidbody2D>()->setVelocity({-10.0f, 0.0f});
    step(20);
    r.get<engine::Rigidbody2D>()->setVelocity({10.0f, 0.0f});
    step(20);
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter A Runner"));
}

// Zones moved by hand (enemies walking) are found by the physics itself, not by Box2D's
// pairs: they must still meet only dynamic bodies, as they pass, resize or leave them.
TEST_F(TriggerTest, ZonesMovedByHandMeetOnlyDynamicBodiesAsTheyPass) {
    engine::Entity& a = zone("A", 0.0f);
    runner(3.0f, 0.0f);
    engine::Entity& still = make("Still", {6.0f, 0.0f});
    body(still, 0.0f).setBodyType(engine::Rigidbody2D::BodyType::Kinematic);
    box(still, {0.5f, 0.5f});
    for (int i = 1; i <= 40; ++i) {
        a.setPosition({0.25f * static_cast<float>(i), 0.0f, 0.0f});
        step();
    }
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Runner", "exit A Runner"));

    // Back onto the runner; grown wider while on it; then the runner turns
    // kinematic (its pair ends at once) and dynamic again (it meets the zone again).
    TriggerLog::calls.clear();
    a.setPosition({3.0f, 0.0f, 0.0f});
    step();
    a.get<engine::BoxCollider2D>()->setSize({4.0f, 1.0f});
    step();
    auto& runnerBody = *world.findByName("Runner")->get<engine::Rigidbody2D>();
    runnerBody.setBodyType(engine::Rigidbody2D::BodyType::Kinematic);
    step();
    runnerBody.setBodyType(engine::Rigidbody2D::BodyType::Dynamic);
    step();
    world.destroy(a);
    step();
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter A Runner"));
}

// Box2D's own test between two unit boxes at those centres, each with its skin.
bool box2dSaysTouching(engine::Vec2 a, engine::Vec2 b) {
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    b2Transform xa, xb;
    xa.Set({a.x, a.y}, 0.0f);
    xb.Set({b.x, b.y}, 0.0f);
    return b2TestOverlap(&square, 0, &square, 0, xa, xb);
}

TEST_F(TriggerTest, ABoxOfItsOwnMeetsABodyExactlyWhereBox2DWouldSayTheyTouch) {
    // Gaps between the edges around the skins' width (0.02), side by side and corner to
    // corner, near the origin and far from it.
    const struct {
        float x, y;
    } gaps[] = {{-0.5f, 0.0f},      {0.0f, 0.0f},       {0.01f, 0.0f},      {0.017f, 0.0f},
                {0.0195f, 0.0f},    {0.01999f, 0.0f},   {0.02f, 0.0f},      {0.02001f, 0.0f},
                {0.0205f, 0.0f},    {0.025f, 0.0f},     {0.03f, 0.0f},      {0.012f, 0.012f},
                {0.0139f, 0.0139f}, {0.0142f, 0.0142f}, {0.0146f, 0.0146f}, {0.016f, 0.016f},
                {0.5f, 0.2f}};
    int touching = 0;
    for (float origin : {0.0f, 1000.0f})
        for (const auto& gap : gaps) {
            const engine::Vec2 at{origin, 2.0f}, zoneAt{origin + 1.0f + gap.x, 2.0f + 1.0f + gap.y};
            SCOPED_TRACE(testing::Message()
                         << "gap " << gap.x << ", " << gap.y << " at " << origin);
            TriggerLog::calls.clear();
            engine::Entity& still = make("Still", at);
            body(still, 0.0f);
            box(still, {1.0f, 1.0f});
            engine::Entity& z = zone("Z", 0.0f);
            z.setPosition({zoneAt.x, zoneAt.y, 0.0f});
            step();
            const bool expected = box2dSaysTouching(at, zoneAt);
            touching += expected;
            EXPECT_EQ(!TriggerLog::calls.empty(), expected);
            world.destroy(still);
            world.destroy(z);
            step();
        }
    EXPECT_GT(touching, 4) << "the table reaches both sides of the border";
    EXPECT_LT(touching, 30);
}

TEST_F(TriggerTest, TwoTriggersMeetingBothGetTheCall) {
    zone("A", 3.0f);
    engine::Entity& r = runner(0.0f, 10.0f);
    r.get<engine::BoxCollider2D>()->setTrigger(true);
    r.add<TriggerLog>();
    step(60);
    // The elder collider's entity hears first.
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "enter Runner A", "exit A Runner", "exit Runner A"));
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverMeet) {
    engine::Entity& hero = runner(0.0f, 0.0f);
    hero.add<TriggerLog>();
    engine::Entity& hitBox = make("HitBox", {0.0f, 0.0f}, 0, &hero);
    box(hitBox, {2.0f, 2.0f}, true);
    hitBox.add<TriggerLog>();
    step(10);
    EXPECT_THAT(TriggerLog::calls, IsEmpty());
}

TEST_F(TriggerTest, DeactivatingAnEntityEndsItsPairsAndReactivatingEntersAgain) {
    engine::Entity& a = zone("A", 0.0f);
    engine::Entity& r = runner(0.0f, 0.0f);
    step();
    r.setActive(false);
    step();
    EXPECT_FALSE(physics.overlapCircle({0.0f, 0.0f}, 0.1f, layers({0})));
    r.setActive(true);
    step();
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter A Runner"));

    // An inactive zone gets no calls at all, and comes back with a fresh enter.
    a.setActive(false);
    step();
    a.setActive(true);
    step();
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter A Runner", "enter A Runner"));
}

TEST_F(TriggerTest, DeactivatingAParentTakesTheChildrensCollidersOut) {
    zone("A", 0.0f);
    engine::Entity& holder = make("Holder", {0.0f, 0.0f});
    body(holder, 0.0f);
    engine::Entity& part = make("Part", {0.0f, 0.0f}, 0, &holder);
    box(part, {0.5f, 0.5f});
    step();
    holder.setActive(false);
    step();
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Part", "exit A Part"));
    EXPECT_FALSE(part.get<engine::BoxCollider2D>()->inWorld());
}

TEST_F(TriggerTest, EnabledFlagTakesAColliderOutAndBack) {
    engine::Entity& a = zone("A", 0.0f);
    engine::Entity& r = runner(0.0f, 0.0f);
    auto& collider = *r.get<engine::BoxCollider2D>();
    step();
    collider.setEnabled(false);
    EXPECT_FALSE(collider.inWorld());
    step(5);
    collider.setEnabled(true);
    step();
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "exit A Runner", "enter A Runner"));

    // The zone's own flag, written as a scene, the console or the animator do.
    const engine::FieldInfo* enabled = engine::BoxCollider2D::staticClassInfo().field("enabled");
    enabled->set(*a.get<engine::BoxCollider2D>(), false);
    step();
    enabled->set(*a.get<engine::BoxCollider2D>(), true);
    step();
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Runner", "exit A Runner", "enter A Runner",
                                               "exit A Runner", "enter A Runner"));
}

TEST_F(TriggerTest, ACallThatDestroysTheOtherEntityIsSafe) {
    engine::Entity& a = zone("A", 0.0f);
    zone("B", 0.0f);
    runner(0.0f, 0.0f);
    a.get<TriggerLog>()->onEnter = [this](engine::Collider2D& other) {
        world.destroy(other.entity());
    };
    step(5);
    // B still hears of the entry in that step; the removal ends both pairs silently.
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Runner", "enter B Runner"));
    EXPECT_EQ(world.findByName("Runner"), nullptr);
}

TEST_F(TriggerTest, ACallThatDeactivatesTheOtherGivesItsExitsInTheSameDispatch) {
    engine::Entity& a = zone("A", 0.0f);
    zone("B", 0.0f);
    runner(0.0f, 0.0f);
    a.get<TriggerLog>()->onEnter = [](engine::Collider2D& other) {
        other.entity().setActive(false);
    };
    step();
    // The runner left before B's entry was told: B hears both, in order.
    EXPECT_THAT(TriggerLog::calls,
                ElementsAre("enter A Runner", "enter B Runner", "exit A Runner", "exit B Runner"));
    step(3);
    EXPECT_EQ(TriggerLog::calls.size(), 4u);
}

TEST_F(TriggerTest, ACallThatDestroysItsOwnEntityStopsItsCalls) {
    engine::Entity& a = zone("A", 0.0f);
    a.add<TriggerLog>();  // a second recorder on the same entity
    runner(0.0f, 0.0f);
    a.get<TriggerLog>()->onEnter = [this, &a](engine::Collider2D&) { world.destroy(a); };
    step(3);
    EXPECT_THAT(TriggerLog::calls, ElementsAre("enter A Runner"));
}

}  // namespace
}  // namespace physics_test
