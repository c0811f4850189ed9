// The hero in level 1 seen through the console: the run state and the animator's
// parameters as a script drives the hero.

#include <gtest/gtest.h>

#include "game/player/player_movement.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace player_test {
namespace {

// Drives one scripted session and compares only what it answers. The expected 8 arrows rest on
// `BowUse` being 9 when the script starts, because one shot is fired.
TEST(HeroConsole, ShowsTheRunStateAndTheAnimatorParameters) {
    support::TempDir data("hero");
    // Order matters in this script. Speed reads 100 with the axis at -1, so the parameter holds a
    // magnitude. `hit` is read straight after the attack call, before any frame runs, and again 20
    // frames later when it has been used up.
    const auto result = support::runInProcess(
        "load 1\n"
        "frames 30\n"
        "param PlayerMovement Speed\n"
        "axis Horizontal -1\n"
        "frames 2\n"
        "param PlayerMovement Speed\n"
        "axis Horizontal 0\n"
        "call PlayerMovement PlayerMovement.SwordAttack\n"
        "param PlayerMovement hit\n"
        "frames 20\n"
        "param PlayerMovement hit\n"
        "call @PlayerMovement PlayerMovement.BowShoot\n"
        "get PlayerMovement.BowUse\n"
        "param PlayerMovement bowhit\n"
        "get PlayerMovement.runSpeed\n",
        SWORDBOW_CONTENT, data.path());
    std::vector<std::string> answers;
    // Log output is interleaved with the answers, so it is dropped here to keep the exact
    // comparison independent of what gets logged.
    for (const auto& line : result.lines())
        if (!line.starts_with("log: ")) answers.push_back(line);
    EXPECT_EQ(answers, (std::vector<std::string>{
                           "PlayerMovement param Speed = 0",
                           "PlayerMovement param Speed = 100",
                           "PlayerMovement param hit = true",
                           "PlayerMovement param hit = false",
                           "PlayerMovement.BowUse = 8",
                           "PlayerMovement param bowhit = true",
                           "PlayerMovement.runSpeed = 100",
                       }));
    EXPECT_EQ(result.status, 0) << result.err;
    PlayerMovement::BowUse = 9;  // the run state is the process's
}

}  // namespace
}  // namespace player_test
