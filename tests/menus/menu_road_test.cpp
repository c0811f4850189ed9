// Roads through the game's real content (main menu, real levels), driven by the game's
// executable and console from a fresh data folder, output compared line by line.

#include "menus/menu_world.h"
#include "support/headless_run.h"

namespace menus_test {
namespace {

using support::RunResult;
using support::TempDir;

// The answers of a run, without the log lines other areas may add on the way.
std::vector<std::string> answers(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines())
        if (!line.starts_with("log: ")) out.push_back(line);
    return out;
}

int interstitialRequests(const RunResult& r) {
    const auto lines = r.lines();
    return static_cast<int>(
        std::count(lines.begin(), lines.end(), "log: " + std::string(kInterstitialLine)));
}

RunResult playRealGame(const std::string& script) {
    TempDir data, scratch;
    return support::runBinary(
        {"--headless", "--content", SWORDBOW_CONTENT, "--data-dir", data.path().string()}, script,
        scratch.path());
}

TEST(MenuRoad, FreshPlayerPausesTakesRewardsWinsAndFindsTheNextButtonOpen) {
    const RunResult r = playRealGame(R"(frames 1
button Level1
press Levels
press Level1
press Home
press Play
frames 1
status
text Health
text Arrows
down Back
frames 1
active PausePanel
status
press HealthReward
press ArrowsReward
frames 1
text Health
text Arrows
press MusicSwitch
active Music1
press Resume
status
call @LevelControlScript LevelControlScript.youWin
store get LevelPassed
press PauseButton
press PauseQuit
frames 1
status
button Level1
button Level2
press Levels
press Level1
frames 1
status
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "Level1 interactable = false",
        "press Level1 ignored",
        "scene = 1 timescale = 1 time = 0.033333335 frame = 2",
        "Health text = HEALTH 80",
        "Arrows text = ARROWS 9",
        "PausePanel active = true",
        "scene = 1 timescale = 0 time = 0.033333335 frame = 3",
        "Health text = HEALTH 130",
        "Arrows text = ARROWS 12",
        "Music1 active = false",
        "scene = 1 timescale = 1 time = 0.033333335 frame = 4",
        "store LevelPassed = 1",
        "scene = 0 timescale = 1 time = 0.050000004 frame = 5",
        "Level1 interactable = true",
        "Level2 interactable = false",
        "scene = 2 timescale = 1 time = 0.06666667 frame = 6",
    };
    EXPECT_EQ(answers(r), expected) << r.out;
    // Play, the two rewards, the way home and the level button each ask for one.
    EXPECT_EQ(interstitialRequests(r), 5) << r.out;
}

TEST(MenuRoad, AnEarnedSkinChangesPlay) {
    const RunResult r = playRealGame(R"(store set LevelPassed 61
frames 1
press Skins
press LockedSkin6
get Attack.health4player
get PlayerMovement.runSpeed
get Attack.SkinSelect
press LockedSkin7
down Back
frames 1
active Menu
press Play
frames 1
text Health
active Skin7
set Attack.health4player 50
load 1
frames 1
text Health
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> expected = {
        "Attack.health4player = 130",  // skin 7, earned at 61
        "PlayerMovement.runSpeed = 120",
        "Attack.SkinSelect = 6",
        "press LockedSkin7 ignored",  // skin 16 waits for 70
        "Menu active = true",
        "Health text = HEALTH 130",
        "Skin7 active = true",       // the hero wears it
        "Health text = HEALTH 130",  // and a level start applies it again
    };
    EXPECT_EQ(answers(r), expected) << r.out;
}

}  // namespace
}  // namespace menus_test

namespace menus_test {
namespace {

TEST(MenuRoad, BackKeyLeavesTheEndOfLevelMenuAlone) {
    const RunResult r = playRealGame(R"(load 1
frames 2
move PlayerMovement 86 5
frames 2
down Back
frames 2
active EndMenu
active PausePanel
status
)");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto out = answers(r);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], "EndMenu active = true");
    EXPECT_EQ(out[1], "PausePanel active = false");
    EXPECT_NE(out[2].find("timescale = 1 "), std::string::npos) << out[2];
}

}  // namespace
}  // namespace menus_test
