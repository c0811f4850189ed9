// The end-of-level menu's three actions, clicked through their buttons: normal speed
// first, the interstitial request before or after the scene request as each action
// has it, and the build index each one loads. Also the completion flag.

#include <optional>
#include <string>

#include "engine/ui/button.h"
#include "game/menus/game_over_ui.h"
#include "game/menus/levelcontrollerfinalescript.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

constexpr const char* kAdRequestLine = "touch inst button -------------";

/// What the game looked like at the moment it asked for the interstitial.
struct AtAdRequest {
    int requests = 0;
    float timeScale = -1.0f;
    std::optional<int> pendingLoad;
    int menuSceneIndex = -1;
};

class EndMenuTest : public ProgressTest {
protected:
    /// Starts `level` paused with its end-of-level menu shown (the progress untouched).
    void showMenuPaused(int level) {
        load(level);
        frame();
        endMenu().setActive(true);
        world.setTimeScale(0.0f);
        log.watch([this](std::string_view text) {
            if (text != kAdRequestLine) return;
            ++atAd.requests;
            atAd.timeScale = world.timeScale();
            atAd.pendingLoad = world.pendingLoad();
            const GameOverUI* menu = endMenu().get<GameOverUI>();
            atAd.menuSceneIndex =
                std::get<std::int32_t>(menu->classInfo().field("sceneIndex")->get(*menu));
        });
    }
    void press(const std::string& button) {
        ASSERT_TRUE(named(button).get<engine::Button>()->click()) << button;
    }

    AtAdRequest atAd;
};

struct ActionCase {
    const char* button;
    int level;
    /// The scene requested before the ad request (Retry only), if any.
    std::optional<int> loadBeforeAd;
    int loads;
};

TEST_F(EndMenuTest, ActionsRestoreSpeedAskForAnAdAndLoadTheirScene) {
    const ActionCase cases[] = {
        {"Quit", 5, std::nullopt, 0},
        {"NextLevel", 5, std::nullopt, 6},  // whatever the stored progress says
        {"NextLevel", 70, std::nullopt, 71},
        {"NextLevel", 71, std::nullopt, 0},  // past the last build index: the main menu
        {"Retry", 5, 5, 5},
        {"Retry", 71, 71, 71},
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in level " + std::to_string(c.level));
        sdk.resetForTests();
        sdk.useNetwork(adnet::Network::Headless);
        atAd = {};
        showMenuPaused(c.level);
        press(c.button);
        log.watch(nullptr);

        EXPECT_EQ(atAd.requests, 1);
        EXPECT_EQ(atAd.timeScale, 1.0f) << "the speed is restored before the ad request";
        EXPECT_EQ(atAd.pendingLoad, c.loadBeforeAd);
        if (std::string(c.button) == "NextLevel") {
            EXPECT_EQ(atAd.menuSceneIndex, c.level) << "the index is taken before the ad request";
        }
        EXPECT_EQ(world.pendingLoad(), c.loads);
        EXPECT_EQ(sdk.stats().interstitialLoads, 1);

        frame();
        EXPECT_EQ(world.currentBuildIndex(), c.loads);
        EXPECT_EQ(world.timeScale(), 1.0f);
        EXPECT_EQ(stored(), std::nullopt) << "no action touches the progress";
    }
}

TEST_F(EndMenuTest, ReadyInterstitialIsShownInsteadOfLoaded) {
    showMenuPaused(3);
    sdk.setReady(adnet::AdKind::Interstitial, true);
    press("Quit");
    EXPECT_EQ(sdk.stats().interstitialShows, 1);
    EXPECT_EQ(sdk.stats().interstitialLoads, 0);
}

TEST_F(EndMenuTest, HiddenMenuIgnoresClicks) {
    load(5);
    frame();
    EXPECT_FALSE(named("NextLevel").get<engine::Button>()->click());
    EXPECT_EQ(world.pendingLoad(), std::nullopt);
}

class CompletionFlagTest : public ProgressTest {
protected:
    LEVELCONTROLLERFINALESCRIPT& flag() {
        return *named("Final").get<LEVELCONTROLLERFINALESCRIPT>();
    }
    engine::Button& b3() { return *named("B3").get<engine::Button>(); }
};

TEST_F(CompletionFlagTest, CheckOpensTheButtonOnlyAfterLevelComplete) {
    start(4);
    flag().CheckIfCompleted();
    EXPECT_FALSE(b3().interactable) << "before LevelComplete";
    flag().LevelComplete();
    flag().CheckIfCompleted();
    EXPECT_TRUE(b3().interactable) << "after LevelComplete";
    const auto index = flag().classInfo().field("sceneIndex")->get(flag());
    EXPECT_EQ(std::get<std::int32_t>(index), 4);

    world.loadScene(4);
    frame();
    flag().CheckIfCompleted();
    EXPECT_FALSE(b3().interactable) << "the flag starts again with every visit";
}

TEST_F(CompletionFlagTest, CheckNeverClosesTheButton) {
    start(4);
    b3().interactable = true;
    flag().CheckIfCompleted();
    EXPECT_TRUE(b3().interactable);
}

}  // namespace
}  // namespace progress_test
