// The console's `screenshot [WxH] FILE` in the headless runner, on the shipped main menu.

#include <gtest/gtest.h>

#include <filesystem>

#include "render_fixture.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using support::RunResult;

class ScreenshotCommandTest : public RenderFixture {
protected:
    /// Runs `script` with the data folder in content/data and content/ itself named by
    /// --screenshot-dir.
    RunResult run(const std::string& script) {
        app::AppOptions options;
        options.contentDir = SWORDBOW_CONTENT;
        options.dataDir = content / "data";
        options.screenshotDirs = {content};
        return support::runInProcess(script, options);
    }
};

TEST_F(ScreenshotCommandTest, WritesTheFrameAsA1280x720Png) {
    const fs::path file = content / "menu shot.png";  // the rest of the line is the name
    const RunResult r = run("frames 2\nscreenshot " + file.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    Picture pic(file);
    ASSERT_TRUE(pic.loaded());
    EXPECT_EQ(pic.width(), 1280);
    EXPECT_EQ(pic.height(), 720);
    // Samples 80 columns along row 300 and counts those that differ from the top-left pixel. A
    // flat picture would count 0.
    int distinct = 0;  // something was drawn: not one flat colour
    for (int x = 0; x < 1280; x += 16)
        if (!(pic.at(x, 300) == pic.at(0, 0))) ++distinct;
    EXPECT_GT(distinct, 5);
}

TEST_F(ScreenshotCommandTest, ASizeBeforeTheFileNameSetsThePictureSize) {
    struct Case {
        // Carries its own trailing space, so an empty value puts the path directly after the
        // command.
        std::string words;  // what follows "screenshot " before the file
        std::string file;
        int width, height;
    };
    // A size word alone is a file name; so is one that is not WxH.
    const Case cases[] = {{"2400x1080 ", "phone.png", 2400, 1080},
                          {"", "640x360", 1280, 720},
                          {"", "big x.png", 1280, 720}};
    // The file is passed as a full path, so the second case ends in "640x360" without that being
    // taken as a size, and the picture keeps the default 1280 x 720. The third has a space and an
    // x in its name and must still be written under that whole name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words + c.file);
        const fs::path file = content / c.file;
        const RunResult r = run("frames 1\nscreenshot " + c.words + file.string() + "\n");
        ASSERT_EQ(r.status, 0) << r.err;
        Picture pic(file);
        ASSERT_TRUE(pic.loaded());
        EXPECT_EQ(pic.width(), c.width);
        EXPECT_EQ(pic.height(), c.height);
    }
    // The height of 10 is within range, so the width alone is enough to refuse the size.
    const RunResult tooBig = run("screenshot 9000x10 " + (content / "x.png").string() + "\n");
    EXPECT_EQ(tooBig.status, 2);
    EXPECT_NE(tooBig.err.find("screen size 9000x10 outside 1 to 8192"), std::string::npos)
        << tooBig.err;
}

TEST_F(ScreenshotCommandTest, AFileThatCannotBeWrittenFailsTheLine) {
    const RunResult r = run("frames 1\n# a comment line counts\nscreenshot " +
                            (content / "no such folder" / "x.png").string() + "\nstatus\n");
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the start, so the error must open with this text and
    // nothing may be printed before it.
    EXPECT_EQ(r.err.rfind("error: line 3: cannot write ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("no such folder"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("scene ="), std::string::npos) << "the script stops at the failure";
}

// A script is outside input: it writes pictures only in the data folder and the folders
// the command line names, whatever its path says or a link inside them points at.
TEST_F(ScreenshotCommandTest, WritesOnlyInTheDataFolderAndTheNamedFolders) {
    const support::TempDir elsewhere("elsewhere");
    fs::create_directories(content / "data");
    fs::create_symlink(elsewhere.path(), content / "link");
    const struct {
        fs::path file;
        bool written;
    } cases[] = {
        {content / "data" / "in data.png", true},         {content / "named.png", true},
        {elsewhere.path() / "outside.png", false},        {content / ".." / "up.png", false},
        {content / "link" / "through a link.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const RunResult r = run("frames 1\nscreenshot " + c.file.string() + "\n");
        EXPECT_EQ(fs::exists(c.file), c.written);
        EXPECT_EQ(r.status, c.written ? 0 : 2);
        if (!c.written) {
            EXPECT_NE(r.err.find("is outside the data folder"), std::string::npos) << r.err;
        }
    }
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

TEST_F(ScreenshotCommandTest, NeedsAFileName) {
    // With no argument at all the command is an error, not a picture under some default name.
    const RunResult r = run("screenshot\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("error: line 1: ", 0), 0u) << r.err;
}

}  // namespace
