// The console's param command over a scene with an animator.

#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "support/headless_run.h"

namespace anim_test {
namespace {

// Follows one trigger through the console: unset at first, set by Pull, still readable before the
// next frame, then consumed by idle -> swing in that frame and false again. Speed is never set, so
// it prints the file's default of 0.5.
TEST_F(AnimatorTest, ParamPrintsFloatsAndTriggersWhileSet) {
    writeFile("build.json", R"({"scenes": [{"scene": "scenes/hero.json"}]})");
    writeFile("scenes/hero.json", R"({"entities": [{"name": "Hero", "components": [
        {"type": "Animator", "controller": "anim/hero.json"}, {"type": "EventProbe"}]}]})");
    writeFile("anim/hero.json", R"({
      "parameters": {"Speed": {"type": "float", "default": 0.5}, "hit": {"type": "trigger"}},
      "states": {"idle": {}, "swing": {}}, "entry": "idle",
      "transitions": [{"from": "idle", "to": "swing", "conditions": [{"param": "hit"}]}]})");
    const auto result = support::runInProcess(
        "frames 1\n"
        "param Hero Speed\n"
        "param Hero hit\n"
        "call Hero EventProbe.Pull\n"
        "param @EventProbe hit\n"
        "frames 1\n"
        "param Hero hit\n"
        "param Hero Jump\n",
        content(), content() / "data");
    std::vector<std::string> answers;
    // Log lines share the output with the answers and are dropped, leaving one answer for each
    // param command that succeeds.
    for (const auto& line : result.lines())
        if (!line.starts_with("log: ")) answers.push_back(line);
    // An answer repeats the selector as typed, so the third begins with @EventProbe although it
    // reads the same Hero.
    EXPECT_EQ(answers,
              (std::vector<std::string>{"Hero param Speed = 0.5", "Hero param hit = false",
                                        "@EventProbe param hit = true", "Hero param hit = false"}));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("error: line 8: Hero has no animator parameter 'Jump'"),
              std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace anim_test
