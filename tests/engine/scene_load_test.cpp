// Scene loads: carried out at the start of the next frame, the last request of a frame
// wins, kept entities live on without a second creation call, a broken scene never ends
// the session.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/world.h"
#include "recorder.h"
#include "support/log_capture.h"

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() : world(options()) {
        Recorder::journal().clear();
        world.loadSceneNow(0);
    }
    static engine::WorldOptions options() {
        engine::WorldOptions o;
        o.contentDir = std::string(SWORDBOW_TEST_DATA) + "/engine/content";
        return o;
    }
    void frame() { world.frame(1.0f / 60.0f); }
    int createsOf(const std::string& label) {
        const auto entries = entriesOf(label);
        return static_cast<int>(std::count(entries.begin(), entries.end(), std::string("create")));
    }
    engine::World world;
};

TEST_F(SceneLoadTest, LoadHappensAtTheStartOfTheNextFrameAndTheLastRequestWins) {
    frame();
    world.loadScene(1);
    world.loadScene(2);
    EXPECT_EQ(world.currentBuildIndex(), 0) << "nothing changes before the next frame";
    EXPECT_NE(world.findByName("In_a"), nullptr);
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 2);
    EXPECT_EQ(world.findByName("In_a"), nullptr);
    EXPECT_EQ(world.findByName("In_b"), nullptr) << "the earlier request of the frame lost";
    EXPECT_NE(world.findByName("In_c"), nullptr);
    EXPECT_EQ(createsOf("b"), 0);
    EXPECT_EQ(entriesOf("c").front(), "create");
}

TEST_F(SceneLoadTest, KeptEntitiesSurviveLoadsWithoutASecondCreation) {
    world.beginBuild();
    engine::Entity& keeper = world.createEntity("Keeper");
    keeper.add<Recorder>().label = "k";
    world.createEntity("Child", &keeper);
    world.endBuild();
    world.keepAcrossLoads(keeper);
    frame();
    for (const int index : {1, 0, 0}) {
        world.loadScene(index);
        frame();
    }
    EXPECT_NE(world.findByName("Keeper"), nullptr);
    EXPECT_NE(world.findByName("Child"), nullptr) << "children go with their root";
    EXPECT_EQ(createsOf("k"), 1);
    const auto entries = entriesOf("k");
    EXPECT_EQ(std::count(entries.begin(), entries.end(), std::string("start")), 1);
    EXPECT_EQ(createsOf("a"), 3) << "a reload of the same index builds the scene anew";
}

TEST_F(SceneLoadTest, ALoadedScenesFixedStepsDoNotDependOnTheFramesBeforeIt) {
    // Which of a new scene's frames step the physics: the same whatever frames the scene
    // before it had (a menu's uneven real frames), or a replay plays out differently.
    auto stepsAfterLoad = [&](float dtBefore, int framesBefore) {
        for (int i = 0; i < framesBefore; ++i) world.frame(dtBefore);
        world.loadScene(1);
        std::vector<int> steps;
        for (int f = 0; f < 9; ++f) {
            Recorder::journal().clear();
            frame();
            steps.push_back(static_cast<int>(std::count(
                Recorder::journal().begin(), Recorder::journal().end(), std::string("b:fixed"))));
        }
        return steps;
    };
    const std::vector<int> fresh = stepsAfterLoad(0.0f, 0);
    for (const auto& [dt, frames] :
         {std::pair{0.013f, 1}, std::pair{0.0171f, 7}, std::pair{0.0199f, 1}, std::pair{0.5f, 1}}) {
        EXPECT_EQ(stepsAfterLoad(dt, frames), fresh) << frames << " frames of " << dt << " s";
    }
    EXPECT_EQ(std::count(fresh.begin(), fresh.end(), 1), 7) << "9 frames of 1/60 s: 7 steps";
}

TEST_F(SceneLoadTest, PressesBeforeALoadStayInTheOldSceneAndThoseForTheComingOneReachIt) {
    engine::Input& input = world.input();
    input.pressButton("Jump");
    world.loadScene(1);
    input.pressButtonForComingScene("Fire");
    frame();
    EXPECT_FALSE(input.buttonDown("Jump")) << "pressed while the old scene showed";
    EXPECT_TRUE(input.buttonDown("Fire")) << "pressed for the scene the frame loaded";
    input.pressButtonForComingScene("Fire");
    frame();
    EXPECT_TRUE(input.buttonDown("Fire")) << "with no load, down in the next frame all the same";
    frame();
    EXPECT_FALSE(input.buttonDown("Fire")) << "for one frame only";
}

// Levels 3 to 5 of the fixture are broken: a scene file cut short, a map the reader
// refuses, and a map whose object names no template, which only building it finds. Each
// leaves the world in the scene it was in, with the message.
TEST_F(SceneLoadTest, ABrokenSceneMetMidSessionNeverEndsTheSession) {
    const struct {
        int index;
        const char* fault;  // file and place, as the log names them
    } cases[] = {
        {3, "scenes/broken.json: line 1 column"},
        {4, "levels/broken.tmj: /orientation"},
        {5, "levels/ghost.tmj: /layers/0/objects/0"},  // built again from what was read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        world.loadSceneNow(1);
        const support::LogCapture log;
        world.loadScene(c.index);
        EXPECT_NO_THROW(frame());
        EXPECT_EQ(world.currentBuildIndex(), 1) << "the world stays in the scene it was in";
        EXPECT_NE(world.findByName("In_b"), nullptr);
        EXPECT_NE(world.loadFault().find(c.fault), std::string::npos) << world.loadFault();
        EXPECT_EQ(world.findByName("In_c"), nullptr) << "nothing of the broken scene is left";
        const std::vector<std::string> lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(c.fault) != std::string::npos;
        })) << (lines.empty() ? "nothing logged" : lines.front());
        EXPECT_NO_THROW(frame()) << "the session goes on";
    }
}

}  // namespace
