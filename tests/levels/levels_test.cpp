// Every level of the build list loads with the real content and keeps the promises
// of docs/content.md: ground under the hero's start and at the end line, room to
// stand there, and each enemy slot named at most once.

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/content_files.h"
#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/tiled/tiled_ground.h"
#include "engine/world.h"
#include "levels/reach.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::tiled::SolidGrid;

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 71;
constexpr int kEndLine = 85;
constexpr int kStartX = 3;
constexpr int kGroundTop = 3;
constexpr int kHazardLayer = 11;

class Levels : public ::testing::Test {
protected:
    support::TempDir scratch_{"levels"};
    const fs::path data_ = scratch_.path();
};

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
    const engine::SceneLibrary library(std::make_shared<engine::ContentFiles>(SWORDBOW_CONTENT));
    ASSERT_EQ(library.buildCount(), kLastLevel + 1);
    EXPECT_EQ(library.entry(0).scene, "scenes/main_menu.json");
    EXPECT_FALSE(library.entry(0).map);
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        char map[32];
        std::snprintf(map, sizeof map, "levels/level%02d.tmj", i);
        // Auto-run stages build the level scene with the self-running hero.
        EXPECT_TRUE(library.entry(i).scene == "scenes/level.json" ||
                    library.entry(i).scene == "scenes/auto_run_level.json")
            << i << ": " << library.entry(i).scene;
        EXPECT_EQ(library.entry(i).map, std::string(map)) << i;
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
        // The same in the physics world: ground colliders on the ground layer.
        const engine::LayerMask groundMask{1u << 8};
        for (float x : {static_cast<float>(kStartX), static_cast<float>(kEndLine) + 0.5f}) {
            EXPECT_TRUE(world.physics().overlapCircle({x, kGroundTop - 0.25f}, 0.1f, groundMask))
                << "no ground collider under x = " << x;
            EXPECT_FALSE(world.physics().overlapCircle({x, kGroundTop + 1.0f}, 0.5f, groundMask))
                << "a collider in the way at x = " << x;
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

TEST_F(Levels, EveryLevelCanBeWalkedToTheEndLineWithoutTouchingAHazard) {
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
        world.loadSceneNow(i);
        const SolidGrid ground = groundOf(world);
        ASSERT_FALSE(ground.empty());
        levels_test::Reach reach;
        reach.solid = [&](int x, int y) { return solid(ground, x, y); };
        reach.width = ground.columns;
        reach.bottom = static_cast<int>(ground.origin.y);
        reach.height = ground.rows + reach.bottom + 8;  // room above the highest ground
        int hazards = 0;
        for (const auto& e : world.entities()) {
            if (e->parent() || e->layer() != kHazardLayer) continue;
            const engine::Vec3 p = e->position();
            reach.hazards.insert(
                {static_cast<int>(std::floor(p.x)), static_cast<int>(std::lround(p.y))});
            ++hazards;
        }
        if (i <= 3) {
            EXPECT_GT(hazards, 0) << "the first levels have hazards";
        }
        EXPECT_TRUE(reach.reaches(kStartX, kGroundTop, kEndLine));
    }
}

TEST_F(Levels, ABodyDroppedAtTheStartAndTheEndLineComesToRestOnTheGround) {
    for (int i = kFirstLevel; i <= kLastLevel; i += 10) {
        SCOPED_TRACE("build index " + std::to_string(i));
        engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
        world.loadSceneNow(i);
        // An auto-run hero would run into the crates: only the ground is tested here.
        world.destroy(*world.findByName("PlayerMovement"));
        std::vector<engine::Entity*> crates;
        // Two units past the start, clear of the hero standing there.
        for (float x : {static_cast<float>(kStartX) + 2.0f, static_cast<float>(kEndLine)}) {
            engine::Entity& crate = world.createEntity("TestCrate");
            crate.setPosition({x, kGroundTop + 2.0f, 0.0f});
            crate.add<engine::Rigidbody2D>();
            crate.add<engine::BoxCollider2D>().setSize({0.8f, 0.8f});
            crates.push_back(&crate);
        }
        for (int f = 0; f < 120; ++f) world.frame(1.0f / 60.0f);
        for (engine::Entity* crate : crates) {
            // The box's centre rests half its height above the ground's top.
            EXPECT_NEAR(crate->position().y, kGroundTop + 0.4f, 0.05f) << crate->position().x;
        }
    }
}

TEST_F(Levels, TheFirstLevelHasAGapAPlatformAndALowCeilingToCrouchUnder) {
    engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
    world.loadSceneNow(kFirstLevel);
    const SolidGrid g = groundOf(world);
    ASSERT_FALSE(g.empty());
    int gaps = 0, platforms = 0, lowCeilings = 0;
    for (int x = 1; x < kEndLine; ++x) {
        int top = -1;  // the highest solid cell of the column's ground, from y = 0 up
        while (solid(g, x, top + 1)) ++top;
        if (top < 0) {
            ++gaps;
            // A platform: a solid cell over the gap's air.
            for (int y = 1; y < g.rows; ++y) platforms += solid(g, x, y) && !solid(g, x, y - 1);
            continue;
        }
        // Standing on the ground at top + 1: exactly one clear tile, then a ceiling.
        lowCeilings += !solid(g, x, top + 1) && solid(g, x, top + 2);
    }
    EXPECT_GT(gaps, 0);
    EXPECT_GT(platforms, 0);
    EXPECT_GT(lowCeilings, 0);
}

TEST(Reach, TellsAJumpableGapFromOneTooWide) {
    // Flat ground at y = 3 across 40 columns with a gap from x = 10, walls at the ends.
    for (int gap : {3, 12, 13}) {
        SCOPED_TRACE(gap);
        levels_test::Reach reach;
        reach.width = 40;
        reach.height = 12;
        reach.solid = [gap](int x, int y) {
            return x == 0 || x == 39 || (y < 3 && (x < 10 || x >= 10 + gap));
        };
        EXPECT_EQ(reach.reaches(3, 3, 30), gap <= 12);
        // A hazard on the only landing cells beyond the gap blocks the way.
        for (int x = 10 + gap; x < 39; ++x) reach.hazards.insert({x, 3});
        EXPECT_FALSE(reach.reaches(3, 3, 30));
    }
}

}  // namespace
