// The in-level interface (the real ui/pause_menu template in a stand-in level): pause and
// resume, the back key, the music switch, the reward buttons and the status labels.

#include <utility>
#include <vector>

#include "engine/audio/music_player.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

// Each test starts in scene 1 with an empty count of ad requests: the constructor takes and drops
// whatever the start of the level asked for, so a later takeAdRequests() sees just what the test's
// own presses caused.
class PauseMenu : public MenuWorld {
protected:
    PauseMenu() {
        start(1);
        takeAdRequests();
    }
    // Playing means three things at once: the clock at full speed, the panel hidden and the pause
    // button back. Checking them together catches a resume that restores only some of them.
    void expectPlaying() {
        EXPECT_EQ(world.timeScale(), 1.0f);
        EXPECT_FALSE(active("PausePanel"));
        EXPECT_TRUE(active("PauseButton"));
    }
    void expectPaused() {
        EXPECT_EQ(world.timeScale(), 0.0f);
        EXPECT_TRUE(active("PausePanel"));
        EXPECT_FALSE(active("PauseButton"));
    }
    // The press reaches the scripts in the frame that follows, so both belong together.
    void backKey() {
        world.input().pressButton("Back");
        frame();
    }
    // Reads the script's own flag through reflection; std::get throws if the field ever stops
    // being a bool.
    bool musicactive() {
        return std::get<bool>(fieldOf("PauseMenu", "Script4Pause", "musicactive"));
    }
};

TEST_F(PauseMenu, PauseAndResumeAreIdempotent) {
    expectPlaying();
    EXPECT_TRUE(press("PauseButton"));
    expectPaused();
    // The pause button is hidden by now, so the handler is called directly. A second Pause must
    // leave the same state as the first.
    callMethod(named("PauseMenu"), "Script4Pause", "Pause");
    expectPaused();
    EXPECT_TRUE(press("Resume"));
    expectPlaying();
    callMethod(named("PauseMenu"), "Script4Pause", "Unpause");
    expectPlaying();
}

TEST_F(PauseMenu, ResumeAlwaysGoesBackToNormalSpeed) {
    // Starting from half speed shows that Unpause writes 1 and does not restore the speed that
    // Pause found.
    world.setTimeScale(0.5f);
    callMethod(named("PauseMenu"), "Script4Pause", "Pause");
    callMethod(named("PauseMenu"), "Script4Pause", "Unpause");
    expectPlaying();
}

TEST_F(PauseMenu, PausedGameClockStandsStill) {
    press("PauseButton");
    const double before = world.gameTime();
    frame();
    frame();
    // Exact equality is intended: at time scale 0 a frame must not add even a tiny amount to the
    // game clock.
    EXPECT_EQ(world.gameTime(), before);
    press("Resume");
    frame();
    EXPECT_GT(world.gameTime(), before);
}

TEST_F(PauseMenu, TheBackKeyTogglesThePausePanel) {
    backKey();
    expectPaused();
    backKey();
    expectPlaying();
    // Held at 0 by something else (an ad card), the back key still opens the panel first.
    world.setTimeScale(0.0f);
    // The clock stands but the panel is hidden. A toggle that judged by the time scale would
    // resume here; the panel's own state has to decide.
    backKey();
    expectPaused();
    backKey();
    expectPlaying();
}

TEST_F(PauseMenu, ABackKeyPressedAsTheLevelLoadsStaysWithTheSceneItWasPressedIn) {
    for (const char* button : {"Back", "Jump"}) {
        SCOPED_TRACE(button);
        world.loadScene(1);
        // The press comes after the load is asked for and before the frame that carries it out, so
        // it falls between the two scenes.
        world.input().pressButton(button);
        frame();  // builds the new level, then runs its first frame
        expectPlaying();
        // The press must be gone once the new level has run its first frame; otherwise Back would
        // open the pause panel straight away.
        EXPECT_FALSE(world.input().buttonDown(button));
    }
    // A fresh press after the load still works, so dropping the old one has not blocked the key.
    backKey();
    expectPaused();
}

TEST_F(PauseMenu, MusicSwitchFlipsTheFlagAndTheMusicObject) {
    EXPECT_TRUE(musicactive());
    EXPECT_TRUE(active("Music1"));
    EXPECT_NE(named("Music1").get<engine::MusicPlayer>(), nullptr);
    press("PauseButton");
    EXPECT_TRUE(press("MusicSwitch"));
    EXPECT_FALSE(musicactive());
    EXPECT_FALSE(active("Music1"));
    EXPECT_TRUE(press("MusicSwitch"));
    EXPECT_TRUE(musicactive());
    EXPECT_TRUE(active("Music1"));
    // The switch shows whether the music object is on.
    frame();
    EXPECT_TRUE(active("MusicOn"));
    EXPECT_FALSE(active("MusicOff"));
    press("MusicSwitch");
    frame();
    EXPECT_FALSE(active("MusicOn"));
    EXPECT_TRUE(active("MusicOff"));
    press("MusicSwitch");
    // The flag is not compared with the object: each press flips both.
    named("Music1").setActive(false);
    press("MusicSwitch");
    // The flag was true before this press and goes to false; the object, already switched off by
    // hand, stays off.
    EXPECT_FALSE(musicactive());
    EXPECT_FALSE(active("Music1"));
}

TEST_F(PauseMenu, RewardsReplaceTheValueAfterAnInterstitialRequest) {
    press("PauseButton");
    // 20 lies above the reward, so a result of 12 rules out both adding (32) and keeping the
    // larger value (20).
    PlayerMovement::BowUse = 20;
    EXPECT_TRUE(press("ArrowsReward"));
    EXPECT_EQ(PlayerMovement::BowUse, 12);
    EXPECT_EQ(takeAdRequests().interstitial, 1);

    Attack::health4player = 1000;
    EXPECT_TRUE(press("HealthReward"));
    EXPECT_EQ(Attack::health4player, 130);
    // Taking the requests empties the count, so this 1 belongs to the health press alone.
    EXPECT_EQ(takeAdRequests().interstitial, 1);
    expectPaused();  // neither touches the pause
}

TEST_F(PauseMenu, TheAdIsAskedForBeforeTheRewardIsWritten) {
    PlayerMovement::BowUse = 3;
    Attack::health4player = 40;
    // Holds the two values as they stood at the moment each interstitial line was logged, which is
    // while the press is still running.
    std::vector<std::pair<std::int32_t, std::int32_t>> atRequest;  // arrows, health
    log.watch([&](std::string_view line) {
        if (line == kInterstitialLine)
            atRequest.emplace_back(PlayerMovement::BowUse, Attack::health4player);
    });
    press("PauseButton");
    press("ArrowsReward");
    press("HealthReward");
    // The watcher refers to the local vector, so it is removed before that vector goes out of
    // scope.
    log.watch({});
    // The first request sees both old values. The second sees the 12 arrows already granted, but
    // still 40 health, because its own reward is not yet written.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {{3, 40}, {12, 40}};
    EXPECT_EQ(atRequest, expected);
}

TEST_F(PauseMenu, BowRewardWithNoInterstitialReadyLoadsOneThatShowsOnceLoaded) {
    sdk.setReady(adnet::AdKind::Interstitial, false);
    // From -4, adding 12 would give 8, so the 12 below shows that the value is replaced even when
    // it was negative.
    PlayerMovement::BowUse = -4;
    press("PauseButton");
    press("ArrowsReward");
    EXPECT_EQ(PlayerMovement::BowUse, 12);
    EXPECT_EQ(sdk.stats().interstitialLoads, 1);
    EXPECT_EQ(sdk.stats().interstitialShows, 0);
    // Finishes the load by hand; the show has to follow from that, with no second press.
    sdk.completePendingLoads();
    EXPECT_EQ(sdk.stats().interstitialShows, 1);
}

TEST_F(PauseMenu, StatusLabelsShowTheRunStateEveryFrame) {
    struct Case {
        std::int32_t health, arrows;
        const char* healthText;
        const char* arrowsText;
    };
    // Arrows below zero are shown as 0, so -3 gives "ARROWS 0", while health is printed as it is,
    // including -10.
    const Case cases[] = {{80, 5, "HEALTH 80", "ARROWS 5"},
                          {130, 0, "HEALTH 130", "ARROWS 0"},
                          {1000, -3, "HEALTH 1000", "ARROWS 0"},
                          {0, 18, "HEALTH 0", "ARROWS 18"},
                          {-10, -1, "HEALTH -10", "ARROWS 0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.healthText);
        Attack::health4player = c.health;
        PlayerMovement::BowUse = c.arrows;
        frame();
        EXPECT_EQ(label("Health"), c.healthText);
        EXPECT_EQ(label("Arrows"), c.arrowsText);
    }
}

TEST_F(PauseMenu, ARewardWhilePausedShowsAtTheNextFrame) {
    PlayerMovement::BowUse = 2;
    frame();
    press("PauseButton");
    press("ArrowsReward");
    // The press has already set the count to 12, but the label text is renewed by a frame and so
    // still reads 2.
    EXPECT_EQ(label("Arrows"), "ARROWS 2");
    frame();
    EXPECT_EQ(label("Arrows"), "ARROWS 12");
}

TEST_F(PauseMenu, MainMenuButtonLeavesAtNormalSpeed) {
    press("PauseButton");
    EXPECT_TRUE(press("PauseQuit"));
    // Checked before any frame runs: the press itself restores the speed, while the change to
    // scene 0 waits for the next frame.
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(takeAdRequests().interstitial, 1);
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 0);
    EXPECT_TRUE(shown("Menu"));
}

TEST_F(PauseMenu, PanelButtonsRestWhileNotPaused) {
    for (const char* button :
         {"Resume", "MusicSwitch", "ArrowsReward", "HealthReward", "PauseQuit"})
        EXPECT_FALSE(press(button)) << button;
    // 9 is the count this level starts with, so none of the refused presses granted arrows.
    EXPECT_EQ(PlayerMovement::BowUse, 9);
}

}  // namespace
}  // namespace menus_test
