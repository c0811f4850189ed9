// Every level of the build list loads with the real content and keeps the promises
// of docs/content.md: ground under the hero's start and at the end line, room to
// stand there, and each enemy slot named at most once.

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/tiled/tiled_ground.h"
#include "engine/world.h"

namespace {

namespace fs = std::filesystem;
using engine::tiled::SolidGrid;

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 71;
constexpr int kEndLine = 85;
constexpr int kStartX = 3;
constexpr int kGroundTop = 3;

class Levels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = fs::temp_directory_path() / ("levels_test_" + std::to_string(::getpid()));
        fs::create_directories(data_);
    }
    static void TearDownTestSuite() { fs::remove_all(data_); }
    static fs::path data_;
};
fs::path Levels::data_;

/// The solid cells of the level's ground layer, as the builder made them.
SolidGrid groundOf(engine::World& world) {
    engine::Entity* map = world.findByName("Map");
    if (!map) return {};
    engine::Entity* ground = map->child("Ground");
    if (!ground || !ground->get<engine::TileMapLayer>()) return {};
    const auto& layer = *ground->get<engine::TileMapLayer>();
    return engine::tiled::solidCells(*layer.map, layer.layer());
}

/// Solid at the cell whose bottom-left corner is world (x, y).
bool solid(const SolidGrid& g, int x, int y) {
    return g.at(x - static_cast<int>(g.origin.x), y - static_cast<int>(g.origin.y));
}

TEST_F(Levels, BuildListHoldsTheMenuAndSeventyOneLevels) {
    const engine::SceneLibrary library(SWORDBOW_CONTENT);
    ASSERT_EQ(library.buildCount(), kLastLevel + 1);
    EXPECT_EQ(library.entry(0).scene, "scenes/main_menu.json");
    EXPECT_FALSE(library.entry(0).map);
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        char map[32];
        std::snprintf(map, sizeof map, "levels/level%02d.tmj", i);
        EXPECT_EQ(library.entry(i).scene, "scenes/level.json") << i;
        EXPECT_EQ(library.entry(i).map, fs::path(map)) << i;
    }
}

TEST_F(Levels, EveryLevelLoadsWithGroundAtTheStartAndTheEndLine) {
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
        try {
            world.loadSceneNow(i);
        } catch (const engine::LoadError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        const SolidGrid ground = groundOf(world);
        ASSERT_FALSE(ground.empty());
        for (int x : {kStartX, kEndLine}) {
            EXPECT_TRUE(solid(ground, x, kGroundTop - 1)) << "no ground under x = " << x;
            for (int y = kGroundTop; y < kGroundTop + 3; ++y)
                EXPECT_FALSE(solid(ground, x, y)) << "no room to stand at x = " << x;
        }
        // Walls at both ends keep the hero inside.
        EXPECT_TRUE(solid(ground, 0, kGroundTop + 2));
        EXPECT_TRUE(solid(ground, ground.columns - 1, kGroundTop + 2));

        std::set<std::string> enemies;
        for (const auto& e : world.entities()) {
            if (!e->parent() && e->tag() == "Enemy") {
                EXPECT_TRUE(enemies.insert(e->name()).second) << e->name() << " twice";
            }
        }
        if (i <= 3) {
            EXPECT_FALSE(enemies.empty()) << "the first levels have enemies";
        }
    }
}

}  // namespace
