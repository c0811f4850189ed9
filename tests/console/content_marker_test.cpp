#include "app/content_locator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

#ifdef SWORDBOW_BINARY
// A build folder outside the source tree has no content/ above it: the marker the build
// writes beside the game names the source tree's.
TEST(ContentMarker, AGameAwayFromTheSourceTreeFindsItsContentThroughTheMarker) {
    support::TempDir dir{"marker"};
    const fs::path game = dir.path() / "swordbow";
    fs::copy_file(SWORDBOW_BINARY, game);
    fs::permissions(game, fs::perms::owner_exec, fs::perm_options::add);
    // The copy runs through a shell: the runner of support/ starts the built game.
    const std::string command =
        support::shellQuoted(game.string()) + " --headless --ads off --data-dir " +
        support::shellQuoted((dir.path() / "data").string()) + " < /dev/null > " +
        support::shellQuoted((dir.path() / "out").string()) + " 2>&1";
    EXPECT_NE(WEXITSTATUS(std::system(command.c_str())), 0) << "no marker, no content";
    EXPECT_NE(support::readFile(dir.path() / "out").find("cannot find the content folder"),
              std::string::npos);

    std::ofstream(dir.path() / app::kContentMarker) << SWORDBOW_CONTENT << "\n";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0)
        << support::readFile(dir.path() / "out");
    EXPECT_EQ(app::markedContentDir(dir.path()), fs::path(SWORDBOW_CONTENT));
}
#endif

TEST(ContentMarker, NoMarkerOrAnEmptyOneNamesNothing) {
    support::TempDir dir{"marker"};
    EXPECT_EQ(app::markedContentDir(dir.path()), std::nullopt);
    std::ofstream(dir.path() / app::kContentMarker) << "";
    EXPECT_EQ(app::markedContentDir(dir.path()), std::nullopt);
}

}  // namespace
