// The level select of the real main menu: which of the 69 level buttons the stored
// progress opens, the reward unlock, and what a level button does.

#include <optional>
#include <vector>

#include "menus/menu_world.h"

namespace menus_test {
namespace {

// Drives the level pages of the main menu through the store: a test writes LevelPassed, builds
// scene 0 with start, then counts or clicks buttons and reads back the scene index, the logged ad
// requests and the store. The order matters, because the menu takes the stored progress when its
// scene starts and a value written later waits for the next start. A click that starts a level
// only leaves a pending load, and the scene index changes in the following frame.
class LevelSelect : public MenuWorld {
protected:
    /// The number of leading interactable buttons; fails if a later one is open too.
    int openButtons() {
        int open = 0;
        for (int k = 1; k <= 69; ++k) {
            const bool on = interactable("Level" + std::to_string(k));
            if (on) {
                // With buttons 1, 2 and 4 open, open is still 2 at k = 4 where 3 is expected, so
                // the gap is reported; the count then goes on to 3.
                EXPECT_EQ(open, k - 1) << "Level" << k << " open after a closed one";
            }
            open += on;
        }
        return open;
    }
    int levelPassed() {
        return std::get<std::int32_t>(
            fieldOf("MenuControl", "MainManuControlScript", "levelPassed"));
    }
};

TEST_F(LevelSelect, StoredProgressOpensTheFirstButtons) {
    struct Case {
        std::optional<int> stored;
        int open;
    };
    // Both ends of the range matter: 70 still opens the 69 buttons there are, while 71, 1000 and
    // the negative values open none instead of being clamped.
    const Case cases[] = {{std::nullopt, 0}, {0, 0},  {1, 1},    {17, 17}, {69, 69},
                          {70, 69},          {71, 0}, {1000, 0}, {-1, 0},  {-70, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored) setStored(*c.stored);
        start(0);
        EXPECT_EQ(openButtons(), c.open);
        // Leaves the store without the key, so an absent case would hold wherever it stood in the
        // table.
        world.store().remove("LevelPassed");
    }
}

// Button k is labelled and loads k + 1, because level 1 belongs to Play: button 69 reads 70 and
// starts build index 70.
TEST_F(LevelSelect, EachButtonStartsTheLevelAfterItsNumber) {
    setStored(69);
    start(0);
    press("Levels");
    for (int k : {1, 35, 36, 69}) {
        SCOPED_TRACE(k);
        const std::string button = "Level" + std::to_string(k);
        EXPECT_EQ(named(button).child("Label")->get<engine::Text>()->text, std::to_string(k + 1));
        // Buttons 36 to 69 sit on the second page, so 35 and 36 test both sides of the page break.
        if (k > 35) press("Next");
        EXPECT_TRUE(press(button));
        frame();
        EXPECT_EQ(world.currentBuildIndex(), k + 1);
        start(0);
        press("Levels");
    }
}

TEST_F(LevelSelect, LevelToLoadRestoresSpeedAsksForAnInterstitialAndLoads) {
    setStored(5);
    start(0);
    // Time is stopped first, since at normal speed the check for 1 would pass even if nothing
    // restored it.
    world.setTimeScale(0.0f);
    // What the world looked like when the interstitial was asked for: already at normal
    // speed, the load not yet requested.
    struct Moment {
        float timeScale;
        std::optional<int> pendingLoad;
    };
    std::vector<Moment> asked;
    log.watch([&](std::string_view line) {
        if (line == kInterstitialLine) asked.push_back({world.timeScale(), world.pendingLoad()});
    });
    // The argument is the build index itself: 5 loads scene 5, without the step of one between a
    // button's number and its level.
    callMethod(named("MenuControl"), "MainManuControlScript", "levelToLoad", 5);
    // The watcher holds a reference to the local asked, so it is taken off before that goes out of
    // scope.
    log.watch({});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].timeScale, 1.0f);
    EXPECT_EQ(asked[0].pendingLoad, std::nullopt);
    EXPECT_EQ(world.pendingLoad(), 5);
    EXPECT_EQ(world.currentBuildIndex(), 0) << "the load waits for the next frame";
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 5);
    EXPECT_NE(world.findByName("StandInLevel"), nullptr);
}

TEST_F(LevelSelect, PlayStartsLevelOneWithNoLevelPassed) {
    start(0);
    EXPECT_EQ(openButtons(), 0);
    world.setTimeScale(0.0f);
    EXPECT_TRUE(press("Play"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(takeAdRequests().interstitial, 1);
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 1);
}

TEST_F(LevelSelect, ClosedButtonsIgnorePresses) {
    setStored(3);
    start(0);
    press("Levels");
    // Discards the requests logged so far, so the zero below speaks of the click on Level4 alone.
    takeAdRequests();
    EXPECT_FALSE(press("Level4"));
    EXPECT_EQ(takeAdRequests().interstitial, 0);
    EXPECT_EQ(world.pendingLoad(), std::nullopt);
}

TEST_F(LevelSelect, RewardOpensTenButtonsForThisVisitOnly) {
    struct Case {
        int stored;
        int openAfterFirst;
    };
    // The grant lifts progress to 10 without lowering a higher value: 3 becomes 10, 17 stays 17.
    for (const Case c : {Case{0, 10}, Case{3, 10}, Case{9, 10}, Case{10, 10}, Case{17, 17}}) {
        SCOPED_TRACE(c.stored);
        setStored(c.stored);
        start(0);
        press("Levels");
        takeAdRequests();
        EXPECT_TRUE(press("Reward"));
        EXPECT_EQ(takeAdRequests().rewarded, 1);
        EXPECT_EQ(openButtons(), c.openAfterFirst);
        EXPECT_EQ(levelPassed(), std::max(c.stored, 10));
        // A second press only asks for the video again.
        EXPECT_TRUE(press("Reward"));
        EXPECT_EQ(takeAdRequests().rewarded, 1);
        EXPECT_EQ(openButtons(), c.openAfterFirst);
        EXPECT_EQ(world.store().getInt("LevelPassed", -1), c.stored) << "a grant is never stored";
        // The next visit of the menu shows the stored progress again.
        start(0);
        EXPECT_EQ(openButtons(), c.stored);
    }
}

TEST_F(LevelSelect, LockedButtonsShowAPadlockAndADimmedNumberUntilTheyOpen) {
    // Open: no padlock, the bright number; locked: a padlock and a dimmed number.
    auto looksLocked = [&](int k) {
        engine::Entity& button = named("Level" + std::to_string(k));
        const bool padlock = button.child("Padlock")->activeSelf();
        const bool dim = button.child("Label")->get<engine::Text>()->color != "#FFFFFF";
        EXPECT_EQ(padlock, dim) << "Level" << k << ": padlock and dimmed number go together";
        EXPECT_EQ(padlock, !interactable("Level" + std::to_string(k))) << "Level" << k;
        return padlock;
    };
    setStored(3);
    start(0);
    press("Levels");
    frame();
    for (int k : {1, 3}) EXPECT_FALSE(looksLocked(k)) << k;
    for (int k : {4, 10, 35, 69}) EXPECT_TRUE(looksLocked(k)) << k;
    press("Reward");
    frame();
    for (int k : {4, 10}) EXPECT_FALSE(looksLocked(k)) << k;
    EXPECT_TRUE(looksLocked(11));
}

TEST_F(LevelSelect, RewardLabelPromisesTheUnlockOnlyWhileAPressGrantsIt) {
    const std::string unlock = "UNLOCK LEVELS 2 - 11", watch = "WATCH AN AD";
    const auto rewardLabel = [&] {
        return named("Reward").child("Label")->get<engine::Text>()->text;
    };
    // The unlock text names levels 2 to 11 because buttons 1 to 10 start them. The label compares
    // the progress with 10 and does not count open buttons: 71 opens none, yet it gets the watch
    // text, as a grant of 10 would not raise it.
    const struct {
        int stored;
        std::string label;
    } cases[] = {{0, unlock}, {-4, unlock}, {9, unlock}, {10, watch}, {17, watch}, {71, watch}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setStored(c.stored);
        start(0);
        press("Levels");
        frame();
        EXPECT_EQ(rewardLabel(), c.label);
    }
    // A grant raises the shown progress to 10; the next visit shows the stored 3 again.
    setStored(3);
    start(0);
    press("Levels");
    press("Reward");
    frame();
    EXPECT_EQ(rewardLabel(), watch);
    start(0);
    press("Levels");
    frame();
    EXPECT_EQ(rewardLabel(), unlock);
}

TEST_F(LevelSelect, RewardGrantDoesNotWaitForTheVideo) {
    setStored(3);
    start(0);
    press("Levels");
    // With no video ready the press can only start a load, and the buttons still go from 3 to 10
    // open.
    sdk.setReady(adnet::AdKind::RewardedVideo, false);
    press("Reward");
    EXPECT_EQ(sdk.stats().rewardedLoads, 1);
    EXPECT_EQ(sdk.stats().rewardedShows, 0);
    EXPECT_EQ(openButtons(), 10);
}

}  // namespace
}  // namespace menus_test
