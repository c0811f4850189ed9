// The stored progress "LevelPassed": read once per level, written only upwards by the
// win, never by the last level, and kept by a single progress keeper per scene.

#include <optional>

#include "engine/reflect.h"
#include "game/menus/level_control_script.h"
#include "progress_fixture.h"
#include "support/scoped_mount.h"

namespace progress_test {
namespace {

class StoredProgressTest : public ProgressTest {
protected:
    /// A registered int field of the level's progress keeper.
    int keeperField(const char* name) {
        LevelControlScript* keeper = named("LevelControl").get<LevelControlScript>();
        const engine::FieldInfo* field = keeper->classInfo().field(name);
        return std::get<std::int32_t>(field->get(*keeper));
    }
    /// Starts the level, then keeps the hero past the end line for `winFrames` frames.
    void winLevel(int buildIndex, int winFrames) {
        load(buildIndex);
        frame();
        hero().setPosition({85.0f, 3.0f, 0.0f});
        frames(winFrames);
    }
};

struct WinCase {
    std::optional<int> before;
    int level;
    std::optional<int> after;
};

TEST_F(StoredProgressTest, OnlyAHigherBuildIndexIsStored) {
    const WinCase cases[] = {
        {std::nullopt, 1, 1},  // first run: absent reads 0
        {5, 3, 5},
        {5, 5, 5},
        {5, 6, 6},
        {1, 70, 70},
        {70, 71, 70},  // the last level is never recorded
        {std::nullopt, 71, std::nullopt},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE("stored " + (c.before ? std::to_string(*c.before) : "nothing") + ", level " +
                     std::to_string(c.level));
        if (c.before)
            world.store().setInt(kProgressKey, *c.before);
        else
            world.store().remove(kProgressKey);
        winLevel(c.level, 1);
        EXPECT_EQ(stored(), c.after);
        EXPECT_EQ(keeperField("sceneIndex"), c.level);
        // The value read when the level began, not what the win wrote.
        EXPECT_EQ(keeperField("levelPassed"), c.before.value_or(0));
    }
}

TEST_F(StoredProgressTest, ManyWinsInARowEqualOne) {
    world.store().setInt(kProgressKey, 2);
    winLevel(4, 30);
    EXPECT_EQ(stored(), 4);
    for (int i = 0; i < 10; ++i) LevelControlScript::instance->youWin();
    EXPECT_EQ(stored(), 4);
    EXPECT_EQ(keeperField("levelPassed"), 2);
    // Nothing leaves the level by itself: the player picks from the end-of-level menu.
    EXPECT_EQ(world.pendingLoad(), std::nullopt);
}

TEST_F(StoredProgressTest, LastLevelReturnsToTheMainMenuOneGameSecondLater) {
    world.store().setInt(kProgressKey, 70);
    load(LevelControlScript::kLastLevel);
    hero().setPosition({85.0f, 3.0f, 0.0f});
    // The first win runs in this frame; every later frame past the line adds a call.
    frames(3);
    EXPECT_EQ(world.pendingLoad(), std::nullopt) << "0.75 game seconds after the win";
    frame();
    EXPECT_EQ(world.pendingLoad(), 0) << "1 game second after the win";
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 0);
    EXPECT_EQ(stored(), 70);
}

TEST_F(StoredProgressTest, LastLevelWaitsWhilePaused) {
    load(LevelControlScript::kLastLevel);
    hero().setPosition({85.0f, 3.0f, 0.0f});
    frame();
    world.setTimeScale(0.0f);
    frames(20);
    EXPECT_EQ(world.pendingLoad(), std::nullopt);
    world.setTimeScale(1.0f);
    frames(3);
    EXPECT_EQ(world.pendingLoad(), 0);
}

TEST_F(StoredProgressTest, WinsOnAReadOnlyStorePlayOnAndAreSavedOnceItIsWritable) {
    engine::Store(data.path()).setInt(kProgressKey, 5);
    auto mount = support::ScopedMount::readOnly(data.path() / "store.db");
    if (!mount.unavailable().empty()) GTEST_SKIP() << mount.unavailable();

    winLevel(6, 1);
    EXPECT_EQ(stored(), 6) << "kept for this session";
    winLevel(7, 1);
    EXPECT_EQ(keeperField("levelPassed"), 6);
    EXPECT_EQ(stored(), 7);
    start(0);  // the menus still come up
    EXPECT_EQ(world.currentBuildIndex(), 0);
    EXPECT_EQ(engine::Store(data.path()).getInt(kProgressKey, 0), 5);

    mount.end();
    winLevel(8, 1);
    EXPECT_EQ(engine::Store(data.path()).getInt(kProgressKey, 0), 8);
}

TEST_F(StoredProgressTest, SecondKeeperInOneSceneRemovesItsOwnObject) {
    world.loadSceneFileNow("scenes/two_controls.json", 3);
    engine::Entity* first = world.findByName("LevelControl", 1);
    frame();
    EXPECT_EQ(liveCount("LevelControl"), 1);
    EXPECT_EQ(world.findByName("LevelControl"), first);
    ASSERT_TRUE(LevelControlScript::instance);
    EXPECT_EQ(&LevelControlScript::instance->entity(), first);
}

TEST_F(StoredProgressTest, EachLevelLoadRegistersItsOwnKeeper) {
    load(2);
    frame();
    const std::uint64_t firstSerial = LevelControlScript::instance->entity().serial();
    world.loadScene(3);  // the old keeper goes with its scene
    frame();
    ASSERT_TRUE(LevelControlScript::instance);
    EXPECT_GT(LevelControlScript::instance->entity().serial(), firstSerial);
    EXPECT_EQ(liveCount("LevelControl"), 1);
    EXPECT_EQ(keeperField("sceneIndex"), 3);
}

}  // namespace
}  // namespace progress_test
