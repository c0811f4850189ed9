// A load checks a level before the current scene goes, then builds what it checked: the
// files are read once, and a file changed in between cannot slip past the check.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class CheckedBuild : public ::testing::Test {
protected:
    CheckedBuild() {
        write("build.json",
              R"({"scenes": [{"scene": "scenes/a.json"}, {"scene": "scenes/b.json"}]})");
        write("scenes/a.json", R"({"entities": [{"name": "A"}]})");
        write("scenes/b.json", R"({"entities": [{"name": "B"}]})");
        world = std::make_unique<engine::World>(
            engine::WorldOptions{.contentDir = content(), .dataDir = dir_.path() / "data"});
    }
    void write(const std::string& file, const std::string& text) {
        fs::create_directories((content() / file).parent_path());
        std::ofstream(content() / file) << text;
    }
    fs::path content() const { return dir_.path() / "content"; }

    support::TempDir dir_{"checked"};
    std::unique_ptr<engine::World> world;
};

TEST_F(CheckedBuild, ABuildTakesWhatTheCheckOfItsIndexRead) {
    engine::SceneLibrary& library = world->library();
    library.check(0);
    write("scenes/a.json", "{ broken");
    library.build(*world, 0);
    EXPECT_NE(world->findByName("A"), nullptr) << "built as checked, not read again";

    // Taken once: the next build reads the file and meets its fault.
    EXPECT_THROW(library.build(*world, 0), engine::LoadError);

    // What one index's check read is never built for another.
    write("scenes/a.json", R"({"entities": [{"name": "A2"}]})");
    library.check(1);
    library.build(*world, 0);
    EXPECT_NE(world->findByName("A2"), nullptr);
    EXPECT_EQ(world->findByName("B"), nullptr);
}

}  // namespace
