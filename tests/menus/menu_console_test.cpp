// The menus driven through the game's own executable and console, from a fresh data folder.

#include "menus/menu_world.h"

namespace menus_test {
namespace {

using console_test::RunResult;
using console_test::TempDir;

// Runs a script of console commands in the headless game and compares its answers in order. The
// content is composed afresh for the run, while the caller owns the data folder, and answers drops
// the log lines so that only command output is compared.
RunResult runGame(const std::string& script, const TempDir& data) {
    TempDir content, scratch;
    composeContent(content.path());
    return console_test::runBinary(
        {"--headless", "--content", content.path().string(), "--data-dir", data.path().string()},
        script, scratch.path());
}

std::vector<std::string> answers(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines())
        if (!line.starts_with("log: ")) out.push_back(line);
    return out;
}

TEST(MenuConsole, FreshPlayerPlaysLevelOneAndAWinOpensTheNextButton) {
    TempDir data;
    const RunResult r = runGame(R"(frames 1
button Level1
press Levels
press Level1
press Home
press Play
frames 1
status
active PausePanel
down Back
frames 1
active PausePanel
status
press Resume
store set LevelPassed 1
load 0
frames 1
button Level1
button Level2
press Skins
active SkinPanel
)",
                                data);
    ASSERT_EQ(r.status, 0) << r.err;
    // Commands that succeed silently, such as press Play, leave no line here. Two frames of 1/60 s
    // give the time 0.0333; the third frame runs with the game paused at timescale 0, so the frame
    // count rises and the time does not.
    const std::vector<std::string> expected = {
        "Level1 interactable = false",
        "press Level1 ignored",
        "scene = 1 timescale = 1 time = 0.033333335 frame = 2",
        "PausePanel active = false",
        "PausePanel active = true",
        "scene = 1 timescale = 0 time = 0.033333335 frame = 3",
        "Level1 interactable = true",
        "Level2 interactable = false",
        "SkinPanel active = true",
    };
    EXPECT_EQ(answers(r), expected) << r.out;
}

}  // namespace
}  // namespace menus_test
