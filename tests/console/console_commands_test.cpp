// The console's commands on small test scenes: what each prints, object names, the
// frame rules for what a command requests, and the error line that stops a script.

#include <gmock/gmock.h>

#include "console_fixture.h"

namespace console_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

/// Output lines without the log lines, which some scenes write on their own.
std::vector<std::string> printed(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& line : r.lines()) {
        if (!line.starts_with("log: ")) out.push_back(line);
    }
    return out;
}

// One script with all it must print, in order. The name becomes the last part of the gtest name,
// so it has to be unique and made of letters, digits or underscores.
struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<std::string> expected;
};

class ConsoleCommands : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ConsoleCommands, PrintExactly) {
    // A new data folder for each case keeps the store empty at the start: StoreCommands expects
    // LevelPassed to be absent before it sets it.
    TempDir data;
    const RunResult r = runInProcess(GetParam().script, probeContent(), data.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Matches the whole list in order, so a line too many fails just as a missing one does. That
    // is how the empty list of the last case shows that quit stopped the script before status.
    EXPECT_THAT(printed(r), ElementsAreArray(GetParam().expected));
}

// Three frames of 1/60 s give 0.05 s and a fourth at half time scale adds 0.0083, hence time
// 0.058333337 at frame 4. The range case takes 0.7 and 1.1 because neither is exact in binary: as
// a float, 0.7 lies slightly below the double 0.7 and 1.1 slightly above the double 1.1, so bounds
// compared as doubles would refuse their own values. Status right after load 1 still shows scene
// 0, since the load waits for the next frame.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ConsoleCommands,
    ::testing::Values(
        ScriptCase{"StatusBeforeAndAfterFrames",
                   "status\nframes 3\ntimescale 0.5\nframes 1\nstatus\n",
                   {"scene = 0 timescale = 1 time = 0 frame = 0",
                    "scene = 0 timescale = 0.5 time = 0.058333337 frame = 4"}},
        ScriptCase{"FieldsOfEveryKindRoundTrip",
                   "set Wall Probe.count -12\nget Wall Probe.count\n"
                   "set Wall Probe.speed 0.1\nget Wall Probe.speed\n"
                   "set Wall Probe.armed true\nget Wall Probe.armed\n"
                   "set Wall Probe.note two words\nget Wall Probe.note\n"
                   "get Hero Probe.target\nset Hero Probe.target none\nget Hero Probe.target\n"
                   "get Hero Probe.label\n",
                   {"Wall Probe.count = -12", "Wall Probe.speed = 0.1", "Wall Probe.armed = true",
                    "Wall Probe.note = two words", "Hero Probe.target = Sign",
                    "Hero Probe.target = none", "Hero Probe.label = Sign"}},
        ScriptCase{
            "RangeBoundsAreTakenAsTheFieldsTypeHoldsThem",
            "set Wall Probe.share 0.7\nget Wall Probe.share\n"
            "set Wall Probe.share 1.1\nget Wall Probe.share\n"
            "set Wall Probe.percent 100\nget Wall Probe.percent\n",
            {"Wall Probe.share = 0.7", "Wall Probe.share = 1.1", "Wall Probe.percent = 100"}},
        ScriptCase{
            "ClassWideFields", "set Probe.total 41\nget Probe.total\n", {"Probe.total = 41"}},
        ScriptCase{
            "ObjectNamesPickTheKthTheComponentAndTheReference",
            "where Enemy#3\nwhere @Probe\nwhere @Probe.target\ncall * Probe.Bump\n"
            "get @Probe Probe.count\ncount Enemy\nwhere Nobody\ntagged Foe\ntagged Enemy\n",
            {"Enemy#3 at 30 0 0 scale 1 1 1 active true", "@Probe at 1 2 0 scale 1 1 1 active true",
             "@Probe.target at 0 0 0 scale 1 1 1 active true", "@Probe Probe.count = 1",
             "count Enemy = 3", "Nobody absent", "tagged Foe = 3", "tagged Enemy = 0"}},
        ScriptCase{"MoveAndActiveAndText",
                   "move Enemy#2 4 5\nwhere Enemy#2\nactive Off\ntext Sign\n",
                   {"Enemy#2 at 4 5 0 scale 1 1 1 active true", "Off active = false",
                    "Sign text = hello there"}},
        ScriptCase{"PressRunsBindingsAndIgnoresInactiveButtons",
                   "press Trigger\nget Hero Probe.count\npress Off\nget Hero Probe.count\n"
                   "button Trigger\n",
                   {"Hero Probe.count = 1", "press Off ignored", "Hero Probe.count = 1",
                    "Trigger interactable = true"}},
        ScriptCase{"CallWithAnArgument",
                   "call Wall Probe.Add 5\nget Wall Probe.count\n",
                   {"Wall Probe.count = 12"}},
        ScriptCase{"LoadIsLiveAfterTheNextFrameStarts",
                   "load 1\nstatus\ncount Second\nframes 1\nstatus\ncount Second\ncount Hero\n",
                   {"scene = 0 timescale = 1 time = 0 frame = 0", "count Second = 0",
                    "scene = 1 timescale = 1 time = 0.016666668 frame = 1", "count Second = 1",
                    "count Hero = 0"}},
        ScriptCase{"CalledLoadFollowsTheFrameRules",
                   "call Hero Probe.NextScene\ncount Hero\nframes 1\ncount Hero\ncount Second\n",
                   {"count Hero = 1", "count Hero = 0", "count Second = 1"}},
        ScriptCase{
            "StoreCommands",
            "store get LevelPassed\nstore set LevelPassed 7\nstore get LevelPassed\n"
            "store del LevelPassed\nstore get LevelPassed\n",
            {"store LevelPassed absent", "store LevelPassed = 7", "store LevelPassed absent"}},
        ScriptCase{"CommentsAndBlankLines", "# nothing\n\n   \nquit\nstatus\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A command that must fail, and a piece of the message that has to say why.
struct ErrorCase {
    const char* script;
    const char* why;
};

class ConsoleErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ConsoleErrors, StopTheScriptWithTheLineAndStatus2) {
    TempDir data;
    const std::string script = std::string("status\n") + GetParam().script + "\nstatus\n";
    const RunResult r = runInProcess(script, probeContent(), data.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("error: line 2: "));
    EXPECT_THAT(r.err, HasSubstr(GetParam().why));
    // The error goes to the error stream, so the output holds just the one line of the first
    // status.
    EXPECT_EQ(printed(r).size(), 1u) << "nothing runs after the failing line";
}

// The limits are probed just past values the other suite accepts: 101 against 100, 1.1001 against
// 1.1, 0.6999 against 0.7. Enemy#0 fails because the numbers after # start at 1. With no name
// function here, gtest numbers the cases from 0, so inserting one renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConsoleErrors,
    ::testing::Values(ErrorCase{"dance", "dance"}, ErrorCase{"frames", "frames"},
                      ErrorCase{"frames many", "many"},
                      ErrorCase{"get Nobody Probe.count", "Nobody"},
                      ErrorCase{"get Wall Probe.nothing", "nothing"},
                      ErrorCase{"get Wall Nope.count", "Nope"},
                      ErrorCase{"set Wall Probe.count 1.5", "1.5"},
                      ErrorCase{"set Wall Probe.percent 101", "at most 100"},
                      ErrorCase{"set Wall Probe.share 1.1001", "at most 1.1"},
                      ErrorCase{"set Wall Probe.share 0.6999", "at least 0.7"},
                      ErrorCase{"call Wall Probe.Missing", "Missing"}, ErrorCase{"load 99", "99"},
                      ErrorCase{"where Enemy#0", "Enemy#0"},
                      ErrorCase{"call Wall Probe.Add x", "x"}, ErrorCase{"store get", "store"},
                      ErrorCase{"input mouse", "keyboard, pad or touch, not \"mouse\""}));

// A broken scene never ends the session: the log names it, the current scene stays.
TEST(ConsoleLoad, BrokenSceneIsLoggedWithFileAndPlaceAndTheRunGoesOn) {
    TempDir data;
    // A load takes effect with the next frame, so without frames 1 the status would show scene 0
    // even if the scene were good.
    const RunResult r = runInProcess("load 2\nframes 1\nstatus\n", probeContent(), data.path());
    // Unlike load 99, which ends the script with status 2, a scene that is listed but cannot be
    // built leaves the run successful.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("broken.json"));
    EXPECT_THAT(r.out, HasSubstr("NoSuchComponent"));
    EXPECT_THAT(r.out, HasSubstr("scene = 0 "));
}

TEST(ConsoleStore, ValueSetInOneRunIsReadInTheNext) {
    TempDir scratch;
    // Both runs share these arguments, above all the data folder. The second process has no memory
    // of the first, so the value can only reach it through the disk.
    const std::vector<std::string> args{"--headless", "--content", plainContent().string(),
                                        "--data-dir", (scratch.path() / "data").string()};
    EXPECT_EQ(runBinary(args, "store set LevelPassed 12\n", scratch.path()).status, 0);
    const RunResult second = runBinary(args, "store get LevelPassed\n", scratch.path());
    EXPECT_THAT(printed(second), ElementsAreArray({"store LevelPassed = 12"}));
}

TEST(ConsoleBinary, FindsItsContentFromAnyFolderAndRejectsBadFlags) {
    TempDir scratch;
    // Leaves out --content, so the binary has to find its content by itself. The data folder is
    // still given, so that the run starts without an earlier store.
    const RunResult fromElsewhere =
        runBinary({"--headless", "--data-dir", (scratch.path() / "d").string()}, "status\n",
                  scratch.path(), scratch.path());
    EXPECT_EQ(fromElsewhere.status, 0) << fromElsewhere.err;
    EXPECT_THAT(printed(fromElsewhere),
                ElementsAreArray({"scene = 0 timescale = 1 time = 0 frame = 0"}));

    // Bad flags end the binary with 2, the same status as a failing script line, so a caller must
    // read the message to tell them apart.
    const RunResult bad = runBinary({"--frobnicate"}, "", scratch.path());
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("--frobnicate"));
    EXPECT_THAT(bad.err, HasSubstr("usage"));
}

}  // namespace
}  // namespace console_test
