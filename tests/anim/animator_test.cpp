// The animator on real entities and sprites: transitions, the trigger latch, tracks and
// events, and the faults of controller files.

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/animator_controller.h"

namespace anim_test {
namespace {

// idle <-> run on Speed; swing on "hit" from idle or run (not from jump); back by exit time.
const char* kLocomotion = R"({
  "parameters": {"Speed": {"type": "float"}, "Air": {"type": "float"}, "hit": {"type": "trigger"}},
  "clips": {
    "idle":  {"length": 0.5, "loop": true},
    "swing": {"length": 0.375}
  },
  "states": {"idle": {"clip": "idle"}, "run": {"clip": "idle"}, "jump": {}, "swing": {"clip": "swing"}},
  "entry": "idle",
  "transitions": [
    {"from": "*", "to": "jump", "conditions": [{"param": "Air", "greater": 0.5}]},
    {"from": "jump", "to": "idle", "conditions": [{"param": "Air", "less": 0.5}]},
    {"from": "idle", "to": "swing", "conditions": [{"param": "hit"}]},
    {"from": "run", "to": "swing", "conditions": [{"param": "hit"}]},
    {"from": "idle", "to": "run", "conditions": [{"param": "Speed", "greater": 0.01}]},
    {"from": "run", "to": "idle", "conditions": [{"param": "Speed", "less": 0.01}]},
    {"from": "swing", "to": "idle", "exitTime": true}
  ]
})";

// Transitions are tried in file order and the first whose conditions all hold is taken. A trigger
// is cleared only by a taken transition that tests it.
TEST_F(AnimatorTest, FloatConditionsAreStrictAndTheFirstTransitionInFileOrderWins) {
    auto& a = makeHero(kLocomotion);
    frames(1);
    EXPECT_EQ(a.currentState(), "idle");

    // Equal to the threshold, Speed satisfies neither "greater" nor "less", so a value resting on
    // 0.01 cannot flip between idle and run.
    a.setFloat("Speed", 0.01f);  // not greater than 0.01
    frames(1);
    EXPECT_EQ(a.currentState(), "idle");
    a.setFloat("Speed", 100.0f);
    frames(1);
    EXPECT_EQ(a.currentState(), "run");

    // Both "hit" and Air hold: the jump transition comes first in the file.
    a.setTrigger("hit");
    a.setFloat("Air", 1.0f);
    frames(1);
    EXPECT_EQ(a.currentState(), "jump");
    EXPECT_TRUE(a.isTriggerSet("hit")) << "not tested by the transition taken";

    a.setFloat("Speed", 0.0f);
    a.setFloat("Air", 0.0f);
    // "hit" is still set, so idle -> swing would hold as soon as idle is entered. Ending the frame
    // in idle shows that the animator does not chain a second transition onto the first.
    frames(1);
    EXPECT_EQ(a.currentState(), "idle");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionConsumesIt) {
    auto& a = makeHero(kLocomotion);
    a.setFloat("Air", 1.0f);
    frames(1);
    ASSERT_EQ(a.currentState(), "jump");

    // No transition out of "jump" tests the trigger: it waits, however long.
    a.setTrigger("hit");
    a.setTrigger("hit");
    frames(10);
    EXPECT_EQ(a.currentState(), "jump");
    EXPECT_TRUE(a.isTriggerSet("hit"));

    // Paused, nothing is consumed either.
    a.setFloat("Air", 0.0f);
    // Air is already back to 0, so jump -> idle holds throughout the pause. Staying in jump shows
    // that a time scale of 0 stops transitions as well as clip time.
    world().setTimeScale(0.0f);
    frames(3);
    EXPECT_EQ(a.currentState(), "jump");
    world().setTimeScale(1.0f);

    frames(1);  // jump -> idle
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_TRUE(a.isTriggerSet("hit"));
    frames(1);  // idle -> swing takes it: two sets are one swing
    EXPECT_EQ(a.currentState(), "swing");
    EXPECT_FALSE(a.isTriggerSet("hit"));
}

// Within a frame the transitions are tested first and the clip advances afterwards. An exit-time
// transition therefore fires in the frame after the one that reaches the clip's end.
TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlayToItsEnd) {
    auto& a = makeHero(kLocomotion);
    frames(1);
    a.setTrigger("hit");
    frames(1);  // enters swing, then plays 0.125 of 0.375
    ASSERT_EQ(a.currentState(), "swing");
    // 0.125 + 2 x 0.125 = 0.375, the full length, but this frame's transition test ran while the
    // time was still 0.25.
    frames(2);  // reaches the clip's end in this frame
    EXPECT_EQ(a.currentState(), "swing");
    EXPECT_FLOAT_EQ(a.stateTime(), 0.375f);
    frames(1);
    EXPECT_EQ(a.currentState(), "idle");
}

// A frame track applies to the target's whole subtree: Skin1, the inactive Skin2 and Cape below it
// all follow the keys. Inactive sprites must keep up so that they show the right picture once
// switched on.
TEST_F(AnimatorTest, AFrameTrackSetsEverySpriteUnderItsPathActiveOrNot) {
    const char* json = R"({
      "clips": {"idle": {"length": 0.5, "loop": true, "tracks": [
        {"target": "Skins", "property": "frame", "keys": [{"t": 0, "value": 4}, {"t": 0.25, "value": 5}]}]}},
      "states": {"idle": {"clip": "idle"}}, "entry": "idle"})";
    engine::SpriteRenderer *own = nullptr, *skin1 = nullptr, *skin2 = nullptr, *deep = nullptr;
    makeHero(json, [&](engine::Entity& hero) {
        own = &sprite(hero);
        auto& skins = child("Skins", hero);
        skin1 = &sprite(child("Skin1", skins));
        auto& hidden = child("Skin2", skins);
        hidden.setActive(false);
        skin2 = &sprite(hidden);
        deep = &sprite(child("Cape", hidden));
    });
    // Time is now 0.125, between the keys at 0 and 0.25. Frame values step and do not blend, so
    // the first key's 4 holds until 0.25 is reached.
    frames(1);
    for (auto* s : {skin1, skin2, deep}) EXPECT_EQ(s->frame, 4);
    frames(1);  // 0.25
    for (auto* s : {skin1, skin2, deep}) EXPECT_EQ(s->frame, 5);
    frames(2);  // wraps to 0
    for (auto* s : {skin1, skin2, deep}) EXPECT_EQ(s->frame, 4);
    EXPECT_EQ(own->frame, 0) << "the entity's own sprite is not under Skins";
}

TEST_F(AnimatorTest, APositionTrackMovesAChildLinearlyAndAFlipMirrorsIt) {
    const char* json = R"({
      "clips": {"shot": {"length": 1, "tracks": [
        {"target": "HitBox", "property": "position",
         "keys": [{"t": 0, "value": [0.5, 1]}, {"t": 0.5, "value": [8.5, 1]}, {"t": 1, "value": [0.5, 1]}]}]}},
      "states": {"shot": {"clip": "shot"}}, "entry": "shot"})";
    engine::Entity* box = nullptr;
    makeHero(json, [&](engine::Entity& hero) {
        box = &child("HitBox", hero);
        // Position keys carry x and y only. A z other than 0 is set beforehand, so that a track
        // overwriting it would be noticed.
        box->setLocalPosition({0, 0, 2});
    });
    hero().setPosition({10, 3, 0});
    // At 0.125 the box is a quarter of the way from the key at 0 to the key at 0.5: 0.5 + 0.25 x 8
    // = 2.5.
    frames(1);  // start at 0, then 0.125
    EXPECT_FLOAT_EQ(box->localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(box->localPosition().z, 2.0f) << "z is kept";
    hero().setLocalScale({-1, 1, 1});
    frames(1);  // 0.25
    // Halfway to the second key, local x is 0.5 + 0.5 x 8 = 4.5. The parent's x scale of -1 turns
    // that into -4.5 from the hero at 10, giving 5.5, while y is 3 + 1 = 4. The track writes local
    // positions, so a flip needs no mirrored clip.
    EXPECT_FLOAT_EQ(box->position().x, 10.0f - 4.5f);
    EXPECT_FLOAT_EQ(box->position().y, 4.0f);
    // Six more frames bring the time from 0.25 to 1, the clip's length. It does not loop, so the
    // last key's value stays.
    frames(6);  // out and back, held at the last key
    EXPECT_FLOAT_EQ(box->localPosition().x, 0.5f);
}

TEST_F(AnimatorTest, AKeyAtTheClipsEndLoadsAndIsReachedExactly) {
    // 0.9 is no binary fraction: the key and the length must agree as stored.
    const char* json = R"({
      "clips": {"shot": {"length": 0.9, "tracks": [
        {"target": "HitBox", "property": "position",
         "keys": [{"t": 0, "value": [0.6, 1]}, {"t": 0.55, "value": [9, 1]}, {"t": 0.9, "value": [0.6, 1]}]}]}},
      "states": {"shot": {"clip": "shot"}}, "entry": "shot"})";
    engine::Entity* box = nullptr;
    auto& a = makeHero(json, [&](engine::Entity& hero) { box = &child("HitBox", hero); });
    // Ten steps of 0.1 run past 0.9, so the time has to stop at the clip's length and not at some
    // nearby sum of steps.
    frames(10, 0.1f);
    // A key beyond the clip's length is a load fault, so if 0.9 were stored differently for the
    // key and for the length, this file could be refused.
    ASSERT_NE(a.controllerData(), nullptr);
    // Compared exactly on purpose: any remainder of blending from 9 towards 0.6 would show up
    // here.
    EXPECT_EQ(box->localPosition().x, 0.6f);
}

TEST_F(AnimatorTest, EventsCallARegisteredMethodInEveryCycleTheyAreCrossed) {
    // The first event names no component and the second names EventProbe; both must reach the same
    // Ping.
    const char* json = R"({
      "clips": {"loop": {"length": 0.25, "loop": true, "events": [
        {"t": 0, "method": "Ping", "arg": 1},
        {"t": 0.0625, "method": "Ping", "component": "EventProbe", "arg": 2}]}},
      "states": {"loop": {"clip": "loop"}}, "entry": "loop"})";
    EventProbe* probe = nullptr;
    makeHero(json, [&](engine::Entity& hero) { probe = &hero.add<EventProbe>(); });
    frames(1);  // enter (t 0), then up to 0.125
    EXPECT_EQ(probe->calls, (std::vector<int>{1, 2}));
    frames(1);  // up to 0.25: the wrap fires t 0 again
    EXPECT_EQ(probe->calls, (std::vector<int>{1, 2, 1}));
    // The clip stands at 0 with that event already fired. Half a second is two cycles of 0.25,
    // each passing 0.0625 and then wrapping, which adds 2, 1, 2, 1 in time order.
    frames(1, 0.5f);  // a long frame crosses two more cycles
    EXPECT_EQ(probe->calls, (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
}

// Without a controller to declare parameters, the first setter creates one and fixes its kind.
// Until then parameter() is empty, and a later call of another kind leaves the value alone.
TEST_F(AnimatorTest, ParametersWorkWithoutAControllerAndKeepTheirType) {
    world().beginBuild();
    auto& a = world().createEntity("Plain").add<engine::Animator>();
    world().endBuild();
    EXPECT_FALSE(a.parameter("Speed").has_value());
    a.setFloat("Speed", 3.0f);
    a.setTrigger("Speed");  // the wrong kind: ignored (and logged)
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 3.0f);
    EXPECT_FALSE(a.isTriggerSet("Speed"));
    frames(2);
    EXPECT_EQ(a.currentState(), "");
}

TEST_F(AnimatorTest, FaultsInAControllerFileNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* place;
        const char* fault;
    };
    // The track cases differ in one track only. This text and `clip` supply the rest of a valid
    // controller around it, with a clip length of 0.5, which puts the key at 0.75 outside.
    const char* states = R"("states": {"a": {"clip": "c"}}, "entry": "a")";
    const std::string clip = R"("clips": {"c": {"length": 0.5, "tracks": [)";
    const Case cases[] = {
        {R"({"states": {"a": {}}, "entry": "b"})", "/entry", "unknown state \"b\""},
        {R"({"states": {"a": {}}, "entry": "a", "transitions": [{"from": "a", "to": "a"}]})",
         "/transitions/0", "needs conditions or \"exitTime\""},
        {R"({"parameters": {"S": {"type": "float"}}, "states": {"a": {}}, "entry": "a",
             "transitions": [{"from": "*", "to": "a", "conditions": [{"param": "S"}]}]})",
         "/transitions/0/conditions/0", "needs one of \"greater\" or \"less\""},
        {R"({"states": {"a": {}}, "entry": "a", "transitions": [{"from": "a", "to": "a",
             "conditions": [{"param": "nope"}]}]})",
         "/transitions/0/conditions/0/param", "unknown parameter \"nope\""},
    };
    const std::string trackCases[][3] = {
        {R"({"property": "frame", "keys": [{"t": 0.75, "value": 1}]})",
         "/clips/c/tracks/0/keys/0/t", "outside the clip"},
        {R"({"property": "colour", "keys": [{"t": 0, "value": 1}]})", "/clips/c/tracks/0/property",
         "unknown property \"colour\""},
        {R"({"property": "trigger", "keys": [{"t": 0, "value": 1}]})",
         "/clips/c/tracks/0/keys/0/value", ""},
        {R"({"property": "active", "keys": [{"t": 0, "value": true}]})",
         "/clips/c/tracks/0/property", "needs a child target"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    std::vector<std::string> built;
    // Case holds bare pointers, so every string has to be built before the next loop takes
    // c_str(). Growing the vector in between could move the strings and leave earlier pointers
    // dangling. `built` and `trackCases` must also outlive `all`.
    for (const auto& t : trackCases) built.push_back("{" + clip + t[0] + "]}}, " + states + "}");
    for (std::size_t i = 0; i < std::size(trackCases); ++i)
        all.push_back({built[i].c_str(), trackCases[i][1].c_str(), trackCases[i][2].c_str()});

    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string file = "anim/bad" + std::to_string(i) + ".json";
        writeFile(file, all[i].json);
        try {
            // Reaching the line after this means the bad file was accepted. An exception of
            // another type is not caught below, so it fails the test too.
            engine::AnimatorController::load(world().content(), file);
            ADD_FAILURE() << "case " << i << " loaded";
        } catch (const engine::LoadError& e) {
            const std::string what = e.what();
            // The place must follow the file name directly. The text is searched, not compared
            // from its start, so a folder path may come first.
            EXPECT_NE(what.find("bad" + std::to_string(i) + ".json: " + all[i].place),
                      std::string::npos)
                << what;
            EXPECT_NE(what.find(all[i].fault), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace anim_test
