// Every level map saved by Tiled in its XML formats (the map as .tmx, the world tilesets
// as .tsx) reads as its .tmj does and builds the same world. Tiled saves them when the
// suite starts, from whatever maps the content holds.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/content/content_files.h"
#include "engine/load_error.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/tiled_map.h"
#include "engine/world.h"
#include "support/temp_dir.h"
#include "tiled/map_compare.h"

namespace {

namespace fs = std::filesystem;

// The copied content folder and its saved .tmx files are shared by the suite, since running Tiled
// is slow work to repeat; data_ is a plain member, so each test gets a data folder of its own.
class LevelsAsTmx : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch_ = new support::TempDir("levels-tmx");
        // The script is given this copy, so what it saves lands here and the real content folder
        // stays as it was.
        content_ = scratch_->path() / "content";
        fs::copy(SWORDBOW_CONTENT, content_, fs::copy_options::recursive);
        const fs::path tool =
            fs::path(SWORDBOW_CONTENT) / ".." / "tools" / "levels" / "save_as_tmx.sh";
        const std::string command = "'" + tool.string() + "' '" + content_.string() + "'";
        // Only recorded here; the test asserts it, so a failed script is reported with a hint
        // about Tiled.
        saved_ = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }

    static support::TempDir* scratch_;
    static fs::path content_;
    static bool saved_;
    support::TempDir data_{"levels-tmx-data"};
};

support::TempDir* LevelsAsTmx::scratch_ = nullptr;
fs::path LevelsAsTmx::content_;
bool LevelsAsTmx::saved_ = false;

std::string describeBuild(const fs::path& content, const fs::path& data, const std::string& scene,
                          const std::string& map) {
    engine::World world(engine::WorldOptions{content, data});
    world.library().buildFile(world, scene, map);
    return tiled_test::describeWorld(world);
}

TEST_F(LevelsAsTmx, EveryLevelReadsAndBuildsAsItsJsonForm) {
    ASSERT_TRUE(saved_) << "Tiled could not save the levels as .tmx (is it installed?)";
    const auto files = std::make_shared<engine::ContentFiles>(content_);
    const engine::SceneLibrary library(files);
    int levels = 0;
    for (int i = 0; i < library.buildCount(); ++i) {
        const engine::BuildEntry& entry = library.entry(i);
        // An entry without a map has nothing to compare and is not counted as a level.
        if (!entry.map) continue;
        const std::string tmj = *entry.map;
        // A map "levels/a.tmj" is looked up as "levels/a.tmx", in the same folder and with forward
        // slashes.
        const std::string tmx = fs::path(tmj).replace_extension(".tmx").generic_string();
        SCOPED_TRACE(tmx);
        ++levels;
        try {
            tiled_test::expectSameMap(engine::tiled::loadTiledMap(*files, tmj),
                                      engine::tiled::loadTiledMap(*files, tmx));
            const std::string fromJson = describeBuild(content_, data_.path(), entry.scene, tmj);
            // Two builds that both lack their ground would still be equal text, so one of them is
            // checked for it first.
            EXPECT_NE(fromJson.find("Map/Ground"), std::string::npos) << fromJson;
            EXPECT_EQ(fromJson, describeBuild(content_, data_.path(), entry.scene, tmx));
        } catch (const engine::LoadError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Without this, a build list holding no maps would pass with nothing compared.
    EXPECT_GT(levels, 0);
}

}  // namespace
