// The game started on a content root: relative or absolute, a folder or its packed .zip,
// it plays the same, since every path inside it is relative to the root. A root that is
// none is a usage error that says why.

#include <gmock/gmock.h>

#include <fstream>

#include "support/headless_run.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ContentRoot, ARelativeContentFolderKeepsTheLevelsGroundTiles) {
    const support::TempDir scratch("relative");
    std::ofstream(scratch.path() / "script.txt") << "load 1\nframes 3\n";
    // The relative name "content" only resolves from the folder that holds it, hence the parent of
    // SWORDBOW_CONTENT as the last argument.
    const support::RunResult r = support::runBinary(
        {"--headless", "--content", "content", "--data-dir", (scratch.path() / "data").string(),
         "--script", (scratch.path() / "script.txt").string(), "--screenshot",
         (scratch.path() / "shot.png").string()},
        "", scratch.path(), fs::path(SWORDBOW_CONTENT).parent_path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Checked apart from the exit status, so that ground tiles whose image failed to load are
    // noticed even if the run ends normally.
    EXPECT_EQ(r.out.find("cannot load image"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(scratch.path() / "shot.png"));
}

// Level 1 played a while, run by the binary on `content`; the frame is kept in `shot`.
support::RunResult playLevelOne(const fs::path& content, const fs::path& scratch,
                                const fs::path& shot) {
    fs::create_directories(scratch);
    return support::runBinary(
        {"--headless", "--content", content.string(), "--data-dir", (scratch / "data").string(),
         "--screenshot-dir", shot.parent_path().string()},
        "status\nload 1\nframes 2\nstatus\ncount Ground\n"
        "axis Horizontal 1\nframes 90\nwhere PlayerMovement\n"
        "screenshot " +
            shot.string() + "\nstatus\n",
        scratch);
}

TEST(ContentRoot, LevelOnePlaysTheSameFromTheZipAsFromTheFolder) {
    const support::TempDir scratch("zip-run");
    const fs::path folderShot = scratch.path() / "folder.png", zipShot = scratch.path() / "zip.png";
    const support::RunResult folder =
        playLevelOne(SWORDBOW_CONTENT, scratch.path() / "folder", folderShot);
    const support::RunResult zip =
        playLevelOne(SWORDBOW_CONTENT_ZIP, scratch.path() / "zip", zipShot);
    // Both runs must have ended well before they are compared, since two runs that broke in the
    // same way would match.
    ASSERT_EQ(folder.status, 0) << folder.err;
    ASSERT_EQ(zip.status, 0) << zip.err;
    // For the same reason the output has to show that level 1 was reached and that nothing was
    // missing; equality alone would not tell.
    EXPECT_THAT(zip.out, HasSubstr("scene = 1 "));
    EXPECT_THAT(zip.out, Not(HasSubstr("cannot"))) << "every file was found in the archive";
    EXPECT_EQ(zip.out, folder.out);
    EXPECT_EQ(support::readFile(zipShot), support::readFile(folderShot)) << "the same frame";
}

TEST(ContentRoot, WhatIsNoContentRootIsAUsageErrorThatSaysWhy) {
    const support::TempDir scratch("bad-root");
    fs::create_directories(scratch.path() / "empty");
    std::ofstream(scratch.path() / "notes.zip") << "not an archive";
    // A download cut short: the archive's start without its directory.
    support::ZipWriter cut;
    cut.add("build.json", R"({"scenes": []})");
    support::ZipWriter::write(scratch.path() / "cut.zip", cut.bytes().substr(0, 40));
    const struct {
        const char* root;
        const char* why;
    } cases[] = {
        {"missing.zip", "does not exist"},
        {"notes.zip", "is neither a folder nor a .zip archive"},
        {"cut.zip", "is a damaged .zip archive: the .zip archive is truncated"},
        {"empty", "has no build.json"},
    };
    for (const auto& c : cases) {
        const support::RunResult r = support::runBinary(
            {"--headless", "--content", (scratch.path() / c.root).string()}, "", scratch.path());
        EXPECT_EQ(r.status, 2) << c.root;
        EXPECT_THAT(r.err,
                    HasSubstr("--content " + (scratch.path() / c.root).string() + " " + c.why))
            << c.root;
        EXPECT_THAT(r.err, HasSubstr("usage: swordbow")) << c.root;
    }
}

}  // namespace
