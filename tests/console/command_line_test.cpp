/*
 * Checks how command line flags turn into options and what the game then does with them. Most
 * tests hand argument lists to parseCommandLine and look at the options, or at the UsageError
 * thrown for bad input. The Executable tests start the real program through a shell and judge it
 * by exit status, captured output and the files it leaves, while the level test runs a script
 * inside this process. Scratch folders keep the data of those runs apart.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace app {
namespace {

TEST(CommandLine, DefaultsWithoutFlags) {
    const CommandLine line = parseCommandLine({});
    EXPECT_FALSE(line.help);
    EXPECT_FALSE(line.options.headless);
    EXPECT_TRUE(line.options.scriptPath.empty());
    EXPECT_TRUE(line.options.dataDir.empty());
    EXPECT_TRUE(line.options.contentDir.empty());
    EXPECT_EQ(line.options.ads, AdsMode::Simulated);
    EXPECT_FLOAT_EQ(line.options.frameDt, 1.0f / 60.0f);
    EXPECT_FALSE(line.options.frames);
    EXPECT_EQ(line.options.startScene, 0);
    EXPECT_FALSE(line.options.fullscreen);
    EXPECT_FALSE(line.options.verbose);
}

TEST(CommandLine, EveryFlagLandsInItsOption) {
    const CommandLine line = parseCommandLine(
        {"--headless", "--script", "a.txt", "--data-dir", "/tmp/d", "--ads", "off", "--frame-dt",
         "0.02", "--content", "c", "--screenshot", "s.png", "--frames", "5", "--level", "71",
         "--windowed", "--verbose"});
    const AppOptions& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "a.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.ads, AdsMode::Off);
    EXPECT_FLOAT_EQ(o.frameDt, 0.02f);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.startScene, 71);
    EXPECT_EQ(o.fullscreen, false);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(parseCommandLine({"--fullscreen"}).options.fullscreen, true);
    for (const char* flag : {"--level N", "--fullscreen", "--windowed", "--verbose"})
        EXPECT_NE(usageText().find(flag), std::string::npos) << flag;
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_TRUE(parseCommandLine({"--watch"}).options.watch);
    // The first list had no --watch, and the separate parse above must not have changed its
    // result.
    EXPECT_FALSE(o.watch);
}

#ifdef SWORDBOW_BINARY
// The executable as a player starts it: the version and exit 0; with no display and no
// driver asked for, a clear word and exit 1 instead of a game nobody can see.
TEST(Executable, VersionAndNoDisplay) {
    support::TempDir dir{"exe"};
    const std::string out = (dir.path() / "out").string();
    const std::string bin = SWORDBOW_BINARY;
    EXPECT_EQ(std::system((bin + " --version > " + out).c_str()), 0);
    EXPECT_EQ(support::readFile(out), versionText());
    EXPECT_EQ(versionText().rfind("swordbow ", 0), 0u);

    // env -u takes the display and driver variables out of the child's environment only, so a
    // desktop session that runs the tests does not lend the game its display. Standard error then
    // replaces the version text in the same file.
    const int status = std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + bin +
                                    " --data-dir " + dir.path().string() + " 2> " + out)
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(support::readFile(out).find("no display"), std::string::npos)
        << support::readFile(out);
}
#endif

// Under a file size limit (ulimit -f) a write past it used to end the game by SIGXFSZ at
// the first store write, leaving an empty store.db; now the write fails as on a full disk.
TEST(Executable, AFileSizeLimitIsAFullDiskAndTheGamePlaysOn) {
    const support::TempDir scratch("fsize");
    const std::filesystem::path data = scratch.path() / "data";
    std::ofstream(scratch.path() / "in.txt") << "store set LevelPassed 5\nstore get LevelPassed\n";
    // The limit is set in the shell and kept through exec, which puts the game in the shell's
    // place. At POSIX's 512 bytes a block, 4 blocks are 2048 bytes. It holds for out.txt too, so a
    // much chattier run could lose the output checked below. The paths are quoted here, and the
    // whole command once more for the outer shell.
    const std::string command = "ulimit -f 4 && exec " + support::shellQuoted(SWORDBOW_BINARY) +
                                " --headless --content " + support::shellQuoted(SWORDBOW_CONTENT) +
                                " --data-dir " + support::shellQuoted(data.string()) + " < " +
                                support::shellQuoted((scratch.path() / "in.txt").string()) + " > " +
                                support::shellQuoted((scratch.path() / "out.txt").string()) +
                                " 2>&1";
    const int raw = std::system(("sh -c " + support::shellQuoted(command)).c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const std::string out = support::readFile(scratch.path() / "out.txt");
    // The value must still read back as 5 within the run although saving it failed.
    EXPECT_NE(out.find("store LevelPassed = 5"), std::string::npos) << out;
    EXPECT_NE(out.find("disk is full"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(data / "store.db")) << "no empty store left behind";
}

TEST(CommandLine, LevelStartsThatLevelInsteadOfTheMenu) {
    support::TempDir dir{"level-flag"};
    AppOptions options;
    options.contentDir = SWORDBOW_CONTENT;
    options.dataDir = dir.path();
    options.ads = AdsMode::Off;
    options.startScene = 5;
    const auto run = support::runInProcess("frames 1\nstatus\nstore get LevelPassed\n", options);
    ASSERT_EQ(run.status, 0) << run.err;
    // The space after 5 keeps a scene such as 50 from matching. The absent key below shows that
    // starting at level 5 does not record earlier levels as passed.
    EXPECT_NE(run.out.find("scene = 5 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("store LevelPassed absent"), std::string::npos) << run.out;
}

TEST(CommandLine, ScreenshotWithoutFramesDrawsOneFrameFirst) {
    EXPECT_EQ(parseCommandLine({"--screenshot", "s.png"}).options.frames, 1);
    // An explicit 0 has to survive: the 1 stands in for a missing --frames, not for a zero one.
    EXPECT_EQ(parseCommandLine({"--screenshot", "s.png", "--frames", "0"}).options.frames, 0);
}

// Where there is a bound, the value sits just past it: level 71 parses above, 72 must not.
// 3000000000 is beyond the 2147483647 of a 32-bit int, 1e400 is beyond the largest double, and nan
// compares false with every number, so a plain check for dt <= 0 would let it through.
TEST(CommandLine, BadFlagsAreUsageErrorsNamingTheFlag) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--fly"}, "--fly"},
        {{"headless"}, "headless"},
        {{"--script"}, "--script"},
        {{"--script", "a.txt"}, "--headless"},  // a window reads no console commands
        {{"--data-dir", ""}, "--data-dir"},
        {{"--ads", "real"}, "--ads"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--frame-dt", "-0.1"}, "--frame-dt"},
        {{"--frame-dt", "fast"}, "--frame-dt"},
        {{"--frame-dt", "1e400"}, "--frame-dt"},
        {{"--frame-dt", "nan"}, "--frame-dt"},
        {{"--frame-dt", "0.1s"}, "--frame-dt"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "3000000000"}, "--frames"},
        {{"--frames", "2.5"}, "--frames"},
        {{"--level", "0"}, "--level"},
        {{"--level", "72"}, "--level"},
        {{"--level", "x"}, "--level"},
        {{"--fullscreen", "--windowed"}, "--windowed"},
    };
    for (const auto& c : cases) {
        try {
            parseCommandLine(c.args);
            // Reached only when nothing was thrown; the failure is recorded without ending the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.args.front();
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace app
