/*
 * Steps engine::World by hand and checks which component calls run, in what order and with what
 * time. Recorder components write their calls to one static journal that the tests read back,
 * either whole or through entriesOf for one label. A test builds its entities first, then calls
 * frame with a chosen step, often clearing the journal in between to drop the create and start
 * entries. Other tests cover timers, routines, removal, activation, lookup and positions.
 */
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "engine/time.h"
#include "engine/world.h"
#include "recorder.h"

using engine::World;

class TimeProbe final : public engine::Component {
    SB_COMPONENT(TimeProbe)
public:
    // -1 is no possible time step, so it shows that a callback has not run.
    float inFixed = -1, inUpdate = -1;
    void onFixedUpdate() override { inFixed = engine::Time::deltaTime(); }
    void onUpdate() override { inUpdate = engine::Time::deltaTime(); }
};
SB_REGISTER(TimeProbe)
void TimeProbe::describe(engine::Reflect<TimeProbe>&) {}

// Each update removes the entity it made last frame and makes a new one, as hit effects do.
class EffectSpawner final : public engine::Component {
    SB_COMPONENT(EffectSpawner)
public:
    int made = 0;
    engine::EntityHandle previous;
    // Order matters for the journal: the old effect is marked before the new one is made. On the
    // first update the handle is empty and nothing is destroyed.
    void onUpdate() override {
        if (engine::Entity* e = previous.get()) world().destroy(*e);
        auto& fx = world().createEntity("fx");
        auto recorder = std::make_unique<Recorder>();
        // The label is set before attach, because the create entry is written under it during this
        // same update pass.
        recorder->label = "fx" + std::to_string(++made);
        fx.attach(std::move(recorder));
        // Kept as a handle, not a pointer: it reads empty once the entity has been removed.
        previous = fx.handle();
    }
};
SB_REGISTER(EffectSpawner)
void EffectSpawner::describe(engine::Reflect<EffectSpawner>&) {}

namespace {

class FrameTest : public ::testing::Test {
protected:
    // The journal is static and outlives a test, so entries of the previous one have to go first.
    void SetUp() override { Recorder::journal().clear(); }
    // Built as a scene load would: fields are set before onCreate runs.
    Recorder& addRecorder(const std::string& label, engine::Entity* parent = nullptr) {
        world.beginBuild();
        auto& e = world.createEntity(label, parent);
        auto& r = e.add<Recorder>();
        r.label = label;
        world.endBuild();
        return r;
    }
    World world;
};

// Counts exact matches: "fixed" for lists from entriesOf, which have no label, but "a:ping" for
// the journal itself.
int count(const std::vector<std::string>& v, const std::string& what) {
    return static_cast<int>(std::count(v.begin(), v.end(), what));
}

TEST_F(FrameTest, CreationComesBeforeStartAndFixedStepsBeforeUpdate) {
    addRecorder("a");
    // 0.02 is exactly one fixed step, so each kind of call appears once.
    world.frame(0.02f);
    EXPECT_EQ(entriesOf("a"), (std::vector<std::string>{"create", "start", "fixed", "update"}));
}

TEST_F(FrameTest, PassesRunInCreationOrder) {
    addRecorder("a");
    addRecorder("b");
    world.frame(0.02f);
    // A pass goes through all entities before the next pass begins; the calls are not grouped by
    // entity.
    std::vector<std::string> expected{"a:create", "b:create", "a:start",  "b:start",
                                      "a:fixed",  "b:fixed",  "a:update", "b:update"};
    EXPECT_EQ(Recorder::journal(), expected);
}

TEST_F(FrameTest, FixedStepsPerFrameFollowTheFrameStepAndTheCap) {
    struct Case {
        float dt;
        int frames;
        int fixedSteps;
    };
    // 1/60 s frames alternate between zero and one step; long frames run several;
    // a frame of a whole second is capped at 8 steps.
    for (Case c : {Case{1.0f / 60.0f, 3, 2}, Case{0.02f, 5, 5}, Case{0.05f, 1, 2}, Case{0.1f, 1, 5},
                   Case{1.0f, 1, 8}, Case{1.0f, 2, 16}, Case{0.01f, 1, 0}}) {
        Recorder::journal().clear();
        // A new world for each case, so that time left over from one case cannot add a fixed step
        // to the next. Three frames of 1/60 s make 0.05 s, which holds two steps of 0.02; a single
        // frame of 0.01 holds none but still updates.
        World w;
        w.beginBuild();
        w.createEntity("a").add<Recorder>().label = "a";
        w.endBuild();
        for (int i = 0; i < c.frames; ++i) w.frame(c.dt);
        EXPECT_EQ(count(entriesOf("a"), "fixed"), c.fixedSteps) << "dt " << c.dt;
        EXPECT_EQ(count(entriesOf("a"), "update"), c.frames);
    }
}

TEST_F(FrameTest, DeltaTimeReadsFixedStepInsideFixedUpdateAndScaledStepInUpdate) {
    auto& p = world.createEntity("p").add<TimeProbe>();
    world.setTimeScale(0.5f);
    // 0.08 at half speed is 0.04 of game time: the update reads that whole, while the fixed update
    // reads its own step of 0.02.
    world.frame(0.08f);
    EXPECT_FLOAT_EQ(p.inFixed, 0.02f);
    EXPECT_FLOAT_EQ(p.inUpdate, 0.04f);
}

// Tools keep several worlds alive and step them in turns (the replay bot); each
// world's components must read its own clock, and a world destroyed out of turn must
// leave the others a live current world.
TEST_F(FrameTest, EachWorldsComponentsReadItsOwnClockWhileOthersLive) {
    auto& p = world.createEntity("p").add<TimeProbe>();
    auto newer = std::make_unique<World>();
    auto& q = newer->createEntity("q").add<TimeProbe>();
    // The same 0.08 s frame gives 0.08 in the first world and 0.08 * 0.25 = 0.02 in this one, so a
    // clock read from the wrong world would show.
    newer->setTimeScale(0.25f);
    world.frame(0.08f);
    newer->frame(0.08f);
    EXPECT_FLOAT_EQ(p.inUpdate, 0.08f);
    EXPECT_FLOAT_EQ(q.inUpdate, 0.02f);

    auto newest = std::make_unique<World>();
    // Destroys the middle one of three worlds. The newest stays current, and when it goes too, the
    // current world must fall back to the first and not to the one already gone.
    newer.reset();
    EXPECT_EQ(&World::current(), newest.get());
    newest.reset();
    EXPECT_EQ(&World::current(), &world);
}

TEST_F(FrameTest, TimeScaleZeroStopsFixedStepsAndTimersButNotUpdates) {
    auto& r = addRecorder("a");
    auto& doomed = world.createEntity("doomed");
    // Three things wait for the same 0.1 s of game time: a removal, a call by name and a routine.
    world.destroy(doomed, 0.1f);
    r.invoke("Ping", 0.1f);
    r.startRoutine(r.waitThenPing(0.1f));
    world.setTimeScale(0.0f);
    // 30 frames pass 0.6 s of real time, well beyond 0.1, so a timer running on unscaled time
    // would have gone off.
    for (int i = 0; i < 30; ++i) world.frame(0.02f);
    EXPECT_EQ(count(entriesOf("a"), "fixed"), 0);
    EXPECT_EQ(count(entriesOf("a"), "update"), 30);
    EXPECT_EQ(r.pings, 0);
    EXPECT_NE(world.findByName("doomed"), nullptr);
    EXPECT_DOUBLE_EQ(world.gameTime(), 0.0);

    world.setTimeScale(1.0f);
    // Six frames make 0.12 s, clear of the 0.1 due time and its rounding.
    for (int i = 0; i < 6; ++i) world.frame(0.02f);
    EXPECT_EQ(r.pings, 2);  // the delayed call and the routine
    EXPECT_EQ(world.findByName("doomed"), nullptr);
}

TEST_F(FrameTest, TimeScaleStaysBetweenZeroAndAHundred) {
    const struct {
        float asked, kept;
    } cases[] = {{0.5f, 0.5f},
                 {100.0f, 100.0f},
                 {100.5f, 100.0f},
                 {3e38f, 100.0f},
                 {std::numeric_limits<float>::infinity(), 100.0f},
                 {-1.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        world.setTimeScale(c.asked);
        EXPECT_EQ(world.timeScale(), c.kept) << c.asked;
    }
    // The clock runs fast but stays a clock: a call 9.5 game seconds away waits 5 frames.
    auto& r = addRecorder("a");
    // At the cap of 100 a frame of 0.02 s is worth 2 game seconds: four frames reach 8, the fifth
    // reaches 10 and passes 9.5.
    r.invoke("Ping", 9.5f);
    world.setTimeScale(3e38f);
    for (int i = 0; i < 4; ++i) world.frame(0.02f);
    EXPECT_EQ(r.pings, 0);
    EXPECT_NEAR(world.gameTime(), 8.0, 1e-5);
    world.frame(0.02f);
    EXPECT_EQ(r.pings, 1);
}

TEST_F(FrameTest, DelayedCallByNameRunsOnceWhenDue) {
    auto& r = addRecorder("a");
    // Due at 0.05: two frames reach 0.04, the third reaches 0.06 and runs it. The five frames
    // after that show that it does not repeat.
    r.invoke("Ping", 0.05f);
    world.frame(0.02f);
    world.frame(0.02f);
    EXPECT_EQ(r.pings, 0);
    world.frame(0.02f);
    EXPECT_EQ(r.pings, 1);
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    EXPECT_EQ(r.pings, 1);
}

TEST_F(FrameTest, DelayedCallsRunEarliestDueFirst) {
    auto& a = addRecorder("a");
    auto& b = addRecorder("b");
    world.frame(0.02f);
    Recorder::journal().clear();
    // The call asked for first is due last, and both fall due within the single frame below, so
    // the order asked and the order due give different results.
    a.invoke("Ping", 0.03f);
    b.invoke("Ping", 0.01f);
    world.frame(0.05f);
    auto& j = Recorder::journal();
    // A missing entry gives the journal's size. With b before a, and a below the size, the two
    // checks together prove that both calls ran.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("b:ping"), pos("a:ping"));
    EXPECT_LT(pos("a:ping"), static_cast<long>(j.size()));
}

TEST_F(FrameTest, RoutineIsCreatedButDoesNotRunUntilStarted) {
    auto& r = addRecorder("a");
    // Making the routine runs none of its body; the frame below shows that the world does not
    // start it either.
    engine::Routine routine = r.waitThenPing(0.04f);
    world.frame(0.02f);
    EXPECT_EQ(count(entriesOf("a"), "routine-begin"), 0);
    r.startRoutine(std::move(routine));
    EXPECT_EQ(count(entriesOf("a"), "routine-begin"), 1);  // runs to its first wait at once
    // The wait of 0.04 counts from startRoutine, so it takes this frame and the next one.
    world.frame(0.02f);
    EXPECT_EQ(r.pings, 0);
    world.frame(0.02f);
    EXPECT_EQ(r.pings, 1);
}

TEST_F(FrameTest, RoutineEndsWithItsComponent) {
    auto& r = addRecorder("a");
    r.startRoutine(r.waitThenPing(0.04f));
    // The routine has already begun and is in its wait. Five frames pass 0.1 s, more than the 0.04
    // it waits for.
    world.destroy(r.entity());
    for (int i = 0; i < 5; ++i) world.frame(0.02f);
    EXPECT_EQ(count(Recorder::journal(), "a:ping"), 0);
}

TEST_F(FrameTest, MarkedEntityGetsNoCallsAndItsHandlesReadEmptyAfterRemoval) {
    auto& r = addRecorder("a");
    auto& child = addRecorder("child", &r.entity());
    engine::Handle<Recorder> handle(&r);
    engine::Handle<Recorder> childHandle(&child);
    world.frame(0.02f);
    Recorder::journal().clear();

    // Marking the parent covers the child as well: neither is called in the next frame, and both
    // are gone after it.
    world.destroy(r.entity());
    EXPECT_TRUE(handle);  // still there until the end of the frame
    // Even a call due at once is dropped for a marked entity. The frame below removes the
    // component, so from there on the test looks at the handles and no longer at r.
    r.invoke("Ping", 0.0f);
    world.frame(0.02f);
    EXPECT_TRUE(Recorder::journal().empty());
    EXPECT_FALSE(handle);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(world.findByName("a"), nullptr);
    EXPECT_EQ(world.findByName("child"), nullptr);
}

TEST_F(FrameTest, InactiveEntitiesGetNoCallsAndCreateOnFirstActivation) {
    auto& parent = world.createEntity("parent");
    // The recorder's own entity is never switched off; the inactive parent is enough to hold back
    // its calls.
    parent.setActive(false);
    auto& r = addRecorder("a", &parent);
    world.frame(0.02f);
    EXPECT_TRUE(entriesOf("a").empty());
    EXPECT_EQ(world.findWithTag("Untagged"), nullptr) << "no active entity carries the tag";

    parent.setActive(true);
    // Create runs inside setActive itself, before any frame; start waits for the next frame.
    EXPECT_EQ(entriesOf("a"), (std::vector<std::string>{"create"}));
    world.frame(0.02f);
    EXPECT_EQ(entriesOf("a"), (std::vector<std::string>{"create", "start", "fixed", "update"}));

    // Switching off and on again must not create a second time.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(count(entriesOf("a"), "create"), 1);
    (void)r;
}

TEST_F(FrameTest, FindsByTagAndByName) {
    auto& a = world.createEntity("Zombie");
    auto& b = world.createEntity("Zombie");
    b.setTag("Player");
    auto& c = world.createEntity("Hero");
    c.setTag("Player");
    EXPECT_EQ(world.findByName("Zombie"), &a);
    // The number counts matches from 1 in creation order, and leaving it out gives the first.
    // Asking past the last match gives null.
    EXPECT_EQ(world.findByName("Zombie", 2), &b);
    EXPECT_EQ(world.findByName("Zombie", 3), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), &b);
    // Lookup by tag passes over inactive entities, so the next holder of the tag is found.
    b.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), &c);
}

TEST_F(FrameTest, WorldPositionFollowsParentScaleAndMirroring) {
    auto& parent = world.createEntity("parent");
    parent.setLocalPosition({10, 5, 0});
    auto& child = world.createEntity("child", &parent);
    child.setLocalPosition({2, 1, 0});
    EXPECT_EQ(child.position(), (engine::Vec3{12, 6, 0}));
    parent.setLocalScale({-1, 2, 1});
    // The local offset is scaled before the parent's position is added: 10 + 2 * -1 = 8 and 5 + 1
    // * 2 = 7.
    EXPECT_EQ(child.position(), (engine::Vec3{8, 7, 0}));
    // Setting a world position goes the other way: (6 - 10) / -1 = 4 and (9 - 5) / 2 = 2.
    child.setPosition({6, 9, 0});
    EXPECT_EQ(child.localPosition(), (engine::Vec3{4, 2, 0}));
}

TEST_F(FrameTest, ClicksRunAfterFixedStepsAndBeforeUpdates) {
    auto& r = addRecorder("a");
    // Uses up the create and start calls, so the journal afterwards holds one plain frame.
    world.frame(0.02f);
    Recorder::journal().clear();
    world.queueClick([&] { Recorder::journal().push_back("click"); });
    world.frame(0.02f);
    EXPECT_EQ(Recorder::journal(), (std::vector<std::string>{"a:fixed", "click", "a:update"}));
    (void)r;
}

// The passes skip entities without frame calls: one that gains a component after the
// passes last looked, or that changes places when another is removed, must still be called.
TEST_F(FrameTest, ComponentsAddedLaterAndEntitiesAfterRemovedOnesKeepTheirCalls) {
    auto& plain = world.createEntity("plain");
    auto& doomed = world.createEntity("doomed");
    addRecorder("last");
    world.frame(0.02f);
    // "doomed" stands before "last", so its removal shifts the place of an entity that still has
    // calls to get.
    world.destroy(doomed);
    world.frame(0.02f);
    world.frame(0.02f);  // the passes have seen the world without "doomed"
    Recorder::journal().clear();

    auto added = std::make_unique<Recorder>();
    added->label = "added";
    plain.attach(std::move(added));
    world.frame(0.02f);
    // The second frame shows that the added component stays in the passes and that create and
    // start do not come again.
    world.frame(0.02f);
    EXPECT_EQ(entriesOf("added"),
              (std::vector<std::string>{"create", "start", "fixed", "update", "fixed", "update"}));
    EXPECT_EQ(entriesOf("last"), (std::vector<std::string>{"fixed", "update", "fixed", "update"}));
}

TEST_F(FrameTest, EntitiesMadeAndRemovedEveryFrameKeepEveryoneElsesCallsInOrder) {
    addRecorder("first");
    world.createEntity("spawner").add<EffectSpawner>();
    addRecorder("last");
    // The first frame makes fx1; the second marks it and makes fx2, whose start then waits for the
    // recorded frame.
    world.frame(0.02f);
    world.frame(0.02f);
    Recorder::journal().clear();
    world.frame(0.02f);
    // fx1 went at the end of the last frame; fx3 is made mid-pass and waits for the next.
    std::vector<std::string> expected{"fx2:start",    "first:fixed", "last:fixed", "fx2:fixed",
                                      "first:update", "fx3:create",  "last:update"};
    EXPECT_EQ(Recorder::journal(), expected);
}

}  // namespace
