// The shipped level base scene: its level control (progress keeper, game master and
// spawn point) and its end-of-level menu, whose three buttons reach the menu's actions.

#include "engine/ui/button.h"
#include "game/menus/game_over_ui.h"
#include "game/menus/level_control_script.h"
#include "game/player/game_master.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

// Loads the real level scene from the game's content as build index 1 and runs one frame before
// each test body. The tests then find entities by name and check the static registrations, the
// spawn setup and the menu buttons. Button clicks are judged by the load they leave pending in the
// world, not by a scene change.
class LevelSceneTest : public ::testing::Test {
protected:
    static constexpr int kLevel = 1;

    LevelSceneTest() {
        world.loadSceneFileNow("scenes/level.json", kLevel);
        // Components start with the first frame after a load, so the keeper and game master are
        // registered only after this step.
        world.frame(0.25f);
    }

    engine::Entity& named(const std::string& name) { return support::named(world, name); }
    void click(const std::string& button) {
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(named(button).get<engine::Button>()->click()) << button;
    }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    support::HeadlessAds ads;
    support::TempDir data{"progress"};
    // Declared after data because it uses that path while being built, and it is destroyed first.
    engine::World world{{.contentDir = SWORDBOW_CONTENT, .dataDir = data.path()}};
};

TEST_F(LevelSceneTest, LevelControlRegistersAndSpawnsAtTheHeroStart) {
    ASSERT_TRUE(LevelControlScript::instance);
    EXPECT_EQ(LevelControlScript::instance->entity().name(), "LevelControl");
    GameMaster* master = named("LevelControl").get<GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(GameMaster::gm.get(), master);
    EXPECT_EQ(master->playerPrefab.path, "hero/hero");
    EXPECT_TRUE(master->playerPrefab);
    EXPECT_EQ(master->spawnDelay, 2);
    ASSERT_TRUE(master->spawnPoint);
    EXPECT_EQ(master->spawnPoint->name(), "SpawnPoint");
    // Where the map starts the hero (tests/levels/hero_start_test.cpp places it).
    EXPECT_EQ(master->spawnPoint->position().x, named("PlayerMovement").position().x);
}

TEST_F(LevelSceneTest, EndMenuIsHiddenUntilTheEndLine) {
    EXPECT_FALSE(named("EndMenu").activeSelf());
    EXPECT_FALSE(named("QuitButton").get<engine::Button>()->click());
}

TEST_F(LevelSceneTest, EndMenuButtonsRunTheMenuActions) {
    named("EndMenu").setActive(true);
    ASSERT_NE(named("EndMenu").get<GameOverUI>(), nullptr);
    const GameOverUI& menu = *named("EndMenu").get<GameOverUI>();
    // Reads the registered field afresh on every call, since the clicks change it.
    const auto menuIndex = [&] {
        return std::get<std::int32_t>(menu.classInfo().field("sceneIndex")->get(menu));
    };

    // No frame runs between the clicks, so each request replaces the pending one: 0, then 1, then
    // 2.
    click("QuitButton");
    EXPECT_EQ(world.pendingLoad(), 0);
    click("RetryButton");
    EXPECT_EQ(world.pendingLoad(), kLevel);
    EXPECT_EQ(menuIndex(), 0) << "only the next-level action takes the index";
    click("NextLevelButton");
    EXPECT_EQ(menuIndex(), kLevel);
    EXPECT_EQ(world.pendingLoad(), kLevel + 1);
    EXPECT_EQ(sdk.stats().interstitialLoads, 3);
}

}  // namespace
}  // namespace progress_test
