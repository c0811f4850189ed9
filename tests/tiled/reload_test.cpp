// Reload on save: a watched world reloads its level within half a second of a save of any
// file the level was built from (map, tileset, image), a broken save keeps the last good
// load with its message shown, and F5's reload falls back the same way.

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "tiled/map_probe.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test starts a world on a temporary copy of the test content, rewrites files under it, then
// steps it by hand in fixed frames until the effect shows. The effect is read from the map's title
// property, the reload count or the load fault. Waiting is counted in frames, with no sleeping.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kHalfSecond = 30;  // frames

class ReloadOnSave : public ::testing::Test {
protected:
    // The copy comes first because setTitle edits the small.tmj it brings. The image is plain
    // text, which is enough for a file that only has to change.
    ReloadOnSave() {
        fs::copy(fs::path(SWORDBOW_TEST_DATA) / "tiled", dir_.path(), fs::copy_options::recursive);
        std::ofstream(dir_.path() / "build.json") << R"({"scenes": [{"scene": "scenes/probe.json"},
                             {"scene": "scenes/probe.json", "map": "small.tmj"}]})";
        std::ofstream(dir_.path() / "tiles.png") << "first";
        setTitle("One");
    }
    std::unique_ptr<engine::World> start(bool watch) {
        auto world =
            std::make_unique<engine::World>(engine::WorldOptions{dir_.path(), data_.path(), watch});
        // Entry 1 is the one with the map; entry 0 is the same scene without it.
        world->loadSceneNow(1);
        world->frame(kFrame);
        return world;
    }
    // Each stream is a temporary that closes at the end of its statement, so the map is fully read
    // before it is truncated and fully written before the next frame.
    void editMap(const std::function<void(json&)>& edit) {
        json doc = json::parse(std::ifstream(dir_.path() / "small.tmj"));
        edit(doc);
        std::ofstream(dir_.path() / "small.tmj") << doc.dump(1);
    }
    void setTitle(const std::string& title) {
        editMap([&](json& d) {
            // This replaces the whole property list, so the title is at index 0, where the
            // broken-save test edits it.
            d["properties"] =
                json::array({{{"name", "title"}, {"type", "string"}, {"value", title}}});
        });
    }
    static std::string title(const engine::World& world) {
        const std::string* t = world.sceneProperty("title");
        return t ? *t : "";
    }
    /// Frames run until `done` holds (at most `limit`); -1 when it never did.
    static int framesUntil(engine::World& world, const std::function<bool()>& done,
                           int limit = 120) {
        // The frame runs before the check, so the result is at least 1 even when the condition
        // already held.
        for (int n = 1; n <= limit; ++n) {
            world.frame(kFrame);
            if (done()) return n;
        }
        return -1;
    }
    /// Whether `done` came true within half a second.
    static bool withinHalfASecond(engine::World& world, const std::function<bool()>& done) {
        // The wait may run to 120 frames, but only 1 to 30 count: a reload at frame 45 gives
        // false, and so does -1.
        const int n = framesUntil(world, done);
        return n >= 1 && n <= kHalfSecond;
    }
    support::TempDir dir_{"reload"};
    support::TempDir data_{"reload-data"};
};

TEST_F(ReloadOnSave, ASaveOfAnyFileTheLevelReadReloadsItWithinHalfASecond) {
    auto world = start(true);
    ASSERT_EQ(title(*world), "One");
    setTitle("Two");
    EXPECT_TRUE(withinHalfASecond(*world, [&] { return title(*world) == "Two"; }));

    const struct {
        const char* file;
        std::function<void()> save;
    } others[] = {
        {"tileset",
         [&] {
             // The values stay the same, so the title cannot show this reload; the reload count
             // does.
             const json tileset = json::parse(std::ifstream(dir_.path() / "tiles.tsj"));
             std::ofstream(dir_.path() / "tiles.tsj") << tileset.dump(2);
         }},
        {"image", [&] { std::ofstream(dir_.path() / "tiles.png") << "repainted"; }},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.file);
        // Taken before the save. With a count of 1, the first wait needs 2, and the second fails
        // the test if 3 comes within 60 further frames.
        const int before = world->sceneReloads();
        other.save();
        EXPECT_TRUE(withinHalfASecond(*world, [&] { return world->sceneReloads() > before; }));
        EXPECT_EQ(framesUntil(
                      *world, [&] { return world->sceneReloads() > before + 1; }, 60),
                  -1)
            << "one save, one reload";
    }
}

TEST_F(ReloadOnSave, ABrokenSaveKeepsTheLastGoodLoadAndShowsWhy) {
    auto world = start(true);
    const support::LogCapture log;
    // Kept in memory because the next line overwrites the file; both later repairs write it back.
    const json good = json::parse(std::ifstream(dir_.path() / "small.tmj"));
    std::ofstream(dir_.path() / "small.tmj") << "{\"type\": \"map\", ";
    EXPECT_TRUE(withinHalfASecond(*world, [&] { return !world->loadFault().empty(); }));
    EXPECT_NE(world->loadFault().find("small.tmj"), std::string::npos) << world->loadFault();
    EXPECT_EQ(title(*world), "One");
    EXPECT_NE(world->findByName("Map"), nullptr);
    // One logged line is allowed for the fault; a second within 60 frames would mean the same
    // broken file was reported again.
    EXPECT_EQ(framesUntil(
                  *world, [&] { return log.lines().size() > 1; }, 60),
              -1)
        << "a broken save is read once, not every look";

    // A save that only building finds broken (an object of no template) rebuilds the
    // last good load rather than leaving the level.
    std::ofstream(dir_.path() / "small.tmj") << good.dump();
    // The good map has to be back on disk before this call, since editMap parses the file and
    // would throw on the cut-off one. The edited map is still valid JSON.
    editMap([](json& d) {
        d["properties"][0]["value"] = "Three";
        d["layers"][2]["objects"][0]["type"] = "probe/none";
    });
    // The fault is already set by the first broken save, so the wait looks for the new template
    // name rather than for any message.
    EXPECT_TRUE(withinHalfASecond(
        *world, [&] { return world->loadFault().find("probe/none") != std::string::npos; }));
    EXPECT_EQ(world->currentBuildIndex(), 1);
    // Neither "Three" from the failed map nor an empty title may show.
    EXPECT_EQ(title(*world), "One");
    EXPECT_NE(world->findByName("Map"), nullptr);

    std::ofstream(dir_.path() / "small.tmj") << good.dump();
    // No frame runs between the two writes, so the world meets only the final file, with the good
    // object type and the new title.
    setTitle("Four");
    EXPECT_TRUE(withinHalfASecond(*world, [&] { return title(*world) == "Four"; }));
    EXPECT_EQ(world->loadFault(), "") << "a good save clears the message";
}

TEST_F(ReloadOnSave, AnUnwatchedWorldReloadsOnlyWhenAsked) {
    auto world = start(false);
    setTitle("Two");
    EXPECT_EQ(framesUntil(
                  *world, [&] { return title(*world) == "Two"; }, 60),
              -1);
    // The request has taken effect by the end of the next frame. The count of 1 shows that the
    // load in start is not counted as a reload.
    world->reloadScene();
    world->frame(kFrame);
    EXPECT_EQ(title(*world), "Two");
    EXPECT_EQ(world->sceneReloads(), 1);
}

}  // namespace
