// The shipped levels through the game's console, with the shipped hero on real
// physics: level 1 won at its end line, the next level from the end-of-level menu, a
// fall that restarts the level, a killed hero back after two seconds who can still
// win, and the progress kept for the next run.

#include <gmock/gmock.h>

#include "progress_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace progress_test {
namespace {

using ::testing::StartsWith;

support::RunResult runShipped(const std::string& script, const fs::path& scratch) {
    return support::runBinary({"--headless", "--data-dir", (scratch / "data").string()}, script,
                              scratch);
}

TEST(ShippedLevelTest, WinGoOnFallRespawnAndKeepTheProgress) {
    support::TempDir scratch("progress");
    const auto r = runShipped(
        "load 1\n"
        "frames 2\n"
        "active EndMenu\n"
        "move PlayerMovement 86 5\n"
        "frames 1\n"
        "active EndMenu\n"
        "store get LevelPassed\n"
        "press NextLevelButton\n"
        "frames 1\n"
        "status\n"
        "active EndMenu\n"
        "move PlayerMovement 20 -60\n"
        "frames 2\n"
        "where PlayerMovement\n"
        "call @GameMaster GameMaster.KillPlayer\n"
        "frames 1\n"
        "count PlayerMovement\n"
        "frames 121\n"
        "count PlayerMovement\n"
        "move PlayerMovement 86 5\n"
        "frames 1\n"
        "active EndMenu\n"
        "store get LevelPassed\n",
        scratch.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(),
                ::testing::ElementsAre(
                    "EndMenu active = false", "EndMenu active = true", "store LevelPassed = 1",
                    "log: touch inst button -------------", StartsWith("scene = 2 "),
                    "EndMenu active = false",
                    // the fall restarted level 2: a fresh hero at the start
                    StartsWith("PlayerMovement at -265.5 "), "count PlayerMovement = 0",
                    "count PlayerMovement = 1", "EndMenu active = true", "store LevelPassed = 2"));

    const auto next = runShipped("store get LevelPassed\n", scratch.path());
    EXPECT_THAT(next.lines(), ::testing::ElementsAre("store LevelPassed = 2"));
}

}  // namespace
}  // namespace progress_test
