// A won level and a lost hero driven through the game's console, as a player would
// meet them: the win stored at once, the menu shown, the next level at normal speed
// with one interstitial asked for, and a killed hero back after two game seconds.

#include <gmock/gmock.h>

#include "progress_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace progress_test {
namespace {

// Runs the script in one game process with a fresh data directory, so no stored progress carries
// over between tests and LevelPassed starts out absent.
support::RunResult runGame(const std::string& script) {
    support::TempDir scratch("progress");
    // A fixed step of a quarter second makes four frames one game second at normal speed; the
    // times and frame counts expected below rest on it.
    return support::runBinary({"--headless", "--content", progressContent().string(), "--data-dir",
                               (scratch.path() / "data").string(), "--frame-dt", "0.25"},
                              script, scratch.path());
}

TEST(ConsoleRoadTest, WinThenNextLevel) {
    // The clock is stopped before the press, so the timescale of 1 in the later status can only
    // come from the button. The ad counters are read before the next frame, which shows that the
    // press itself makes the request.
    const auto r = runGame(
        "load 5\n"
        "frames 1\n"
        "store get LevelPassed\n"
        "active EndMenu\n"
        "move PlayerMovement 85 3\n"
        "frames 1\n"
        "active EndMenu\n"
        "store get LevelPassed\n"
        "timescale 0\n"
        "press NextLevel\n"
        "ads stats\n"
        "frames 1\n"
        "status\n"
        "store get LevelPassed\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // ElementsAre matches the whole output in order, so a second log line or ad request would fail
    // too. Three frames of 0.25 give time 0.75: the last one already runs at restored speed.
    // LevelPassed stays 5, as entering level 6 is no win.
    EXPECT_THAT(r.lines(),
                ::testing::ElementsAre(
                    "store LevelPassed absent", "EndMenu active = false", "EndMenu active = true",
                    "store LevelPassed = 5", "log: touch inst button -------------",
                    "ads inits=1 handlers=1/1/1 interstitial_loads=1 rewarded_loads=0 "
                    "interstitial_shows=0 rewarded_shows=0 banners=1",
                    "scene = 6 timescale = 1 time = 0.75 frame = 3", "store LevelPassed = 5"));
}

TEST(ConsoleRoadTest, KilledHeroRespawnsAtTheSpawnPoint) {
    // The spawn point is moved first, so the hero's return to 7 5 proves that its position is read
    // after the move. The kill is followed by 1 + 6 frames, 1.75 seconds, with no hero; the eighth
    // frame reaches 2.0.
    const auto r = runGame(
        "load 2\n"
        "get GameMaster.gm\n"
        "frames 1\n"
        "get GameMaster.gm\n"
        "get LevelControlScript.instance\n"
        "move SpawnPoint 7 5\n"
        "call @GameMaster GameMaster.KillPlayer\n"
        "frames 1\n"
        "count PlayerMovement\n"
        "frames 6\n"
        "count PlayerMovement\n"
        "frames 1\n"
        "where PlayerMovement\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(),
                ::testing::ElementsAre("GameMaster.gm = none", "GameMaster.gm = LevelControl",
                                       "LevelControlScript.instance = LevelControl",
                                       "count PlayerMovement = 0", "count PlayerMovement = 0",
                                       "PlayerMovement at 7 5 0 scale 1 1 1 active true"));
}

TEST(ConsoleRoadTest, EndGameLogsGameWonThenShowsItsObject) {
    // The second EndGame runs with no object to show: it must still log and let the game exit with
    // status 0.
    const auto r = runGame(
        "load 2\n"
        "frames 1\n"
        "active EndMenu\n"
        "call @GameMaster GameMaster.EndGame\n"
        "active EndMenu\n"
        "set @GameMaster GameMaster.gameWonObject none\n"
        "call @GameMaster GameMaster.EndGame\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(), ::testing::ElementsAre("EndMenu active = false", "log: Game Won",
                                                  "EndMenu active = true", "log: Game Won"));
}

}  // namespace
}  // namespace progress_test
