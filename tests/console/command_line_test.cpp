#include "app/command_line.h"

#include <gtest/gtest.h>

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
}

TEST(CommandLine, EveryFlagLandsInItsOption) {
    const CommandLine line = parseCommandLine(
        {"--headless", "--script", "a.txt", "--data-dir", "/tmp/d", "--ads", "off", "--frame-dt",
         "0.02", "--content", "c", "--screenshot", "s.png", "--frames", "5"});
    const AppOptions& o = line.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "a.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.ads, AdsMode::Off);
    EXPECT_FLOAT_EQ(o.frameDt, 0.02f);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.frames, 5);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
}

TEST(CommandLine, ScreenshotWithoutFramesDrawsOneFrameFirst) {
    EXPECT_EQ(parseCommandLine({"--screenshot", "s.png"}).options.frames, 1);
    EXPECT_EQ(parseCommandLine({"--screenshot", "s.png", "--frames", "0"}).options.frames, 0);
}

TEST(CommandLine, BadFlagsAreUsageErrorsNamingTheFlag) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--fly"}, "--fly"},
        {{"headless"}, "headless"},
        {{"--script"}, "--script"},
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
    };
    for (const auto& c : cases) {
        try {
            parseCommandLine(c.args);
            ADD_FAILURE() << "accepted: " << c.args.front();
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace app
