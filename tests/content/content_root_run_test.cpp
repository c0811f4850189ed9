// The game started on a content root given relative to the working folder draws the
// same level as from an absolute one: every path inside it is relative to the root.

#include <gtest/gtest.h>

#include <fstream>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentRoot, ARelativeContentFolderKeepsTheLevelsGroundTiles) {
    const support::TempDir scratch("relative");
    std::ofstream(scratch.path() / "script.txt") << "load 1\nframes 3\n";
    const support::RunResult r = support::runBinary(
        {"--headless", "--content", "content", "--data-dir", (scratch.path() / "data").string(),
         "--script", (scratch.path() / "script.txt").string(), "--screenshot",
         (scratch.path() / "shot.png").string()},
        "", scratch.path(), fs::path(SWORDBOW_CONTENT).parent_path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("cannot load image"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(scratch.path() / "shot.png"));
}

}  // namespace
