// Every level of the build list loads with the real content and keeps the promises
// of docs/content.md: ground under the hero's start (wherever the map puts it) and at
// the end line, room to stand there, and each enemy slot named at most once.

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
#include "engine/render/text_board.h"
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
constexpr int kGroundTop = 3;  // of the end line's ground
constexpr int kFallBoundary = -50;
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

/// The cell the hero's feet stand in once the level is loaded: the map's start.
std::pair<int, int> startCell(const engine::World& world) {
    const engine::Vec3 at = world.findByName("PlayerMovement")->position();
    return {static_cast<int>(std::floor(at.x)), static_cast<int>(std::lround(at.y))};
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
        const auto [startX, startY] = startCell(world);
        EXPECT_GT(startY, kFallBoundary);
        for (auto [x, top] : {std::pair{startX, startY}, {kEndLine, kGroundTop}}) {
            EXPECT_TRUE(solid(ground, x, top - 1))
                << "no ground under (" << x << ", " << top << ")";
            for (int y = top; y < top + 2; ++y)
                EXPECT_FALSE(solid(ground, x, y)) << "no room to stand at x = " << x;
        }
        EXPECT_FALSE(solid(ground, kEndLine, kGroundTop + 2)) << "no room to jump at the end";
        // The same in the physics world: ground colliders on the ground layer.
        const engine::LayerMask groundMask{1u << 8};
        for (auto [x, top] : {std::pair{startX + 0.5f, static_cast<float>(startY)},
                              {kEndLine + 0.5f, static_cast<float>(kGroundTop)}}) {
            EXPECT_TRUE(world.physics().overlapCircle({x, top - 0.25f}, 0.1f, groundMask))
                << "no ground collider under x = " << x;
            EXPECT_FALSE(world.physics().overlapCircle({x, top + 1.0f}, 0.5f, groundMask))
                << "a collider in the way at x = " << x;
        }
        // Walls the map's full height at both ends keep the hero inside, and the end line
        // lies between them.
        EXPECT_GT(ground.origin.x + ground.columns - 1, kEndLine);
        for (int row = 0; row < ground.rows; ++row) {
            EXPECT_TRUE(ground.at(0, row) && ground.at(ground.columns - 1, row))
                << "a gap in the end walls at y = " << ground.origin.y + row;
        }
        // The lowest floor stays above the fall boundary.
        EXPECT_GT(ground.origin.y, kFallBoundary);

        std::set<std::string> enemies;
        for (const auto& e : world.entities()) {
            // A sign names only controls the input layer knows.
            if (const auto* sign = e->get<engine::TextBoard>()) {
                EXPECT_EQ(engine::TextBoard::withControlNames(sign->text, world.input()).find('{'),
                          std::string::npos)
                    << e->name() << ": \"" << sign->text << "\" names an unknown control";
            }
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
        reach.left = static_cast<int>(ground.origin.x);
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
        const auto [startX, startY] = startCell(world);
        EXPECT_TRUE(reach.reaches(startX, startY, kEndLine));
    }
}

TEST_F(Levels, ABodyDroppedAtTheStartAndTheEndLineComesToRestOnTheGround) {
    for (int i = kFirstLevel; i <= kLastLevel; i += 10) {
        SCOPED_TRACE("build index " + std::to_string(i));
        engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
        world.loadSceneNow(i);
        const auto [startX, startY] = startCell(world);
        // An auto-run hero would run into the crates: only the ground is tested here.
        world.destroy(*world.findByName("PlayerMovement"));
        std::vector<engine::Entity*> crates;
        // Beside the start, where the hero stood, and at the end line.
        for (auto [x, top] :
             {std::pair{startX + 0.5f, startY}, {static_cast<float>(kEndLine), kGroundTop}}) {
            engine::Entity& crate = world.createEntity("TestCrate");
            crate.setPosition({x, top + 2.0f, 0.0f});
            crate.add<engine::Rigidbody2D>();
            crate.add<engine::BoxCollider2D>().setSize({0.8f, 0.8f});
            crates.push_back(&crate);
        }
        for (int f = 0; f < 120; ++f) world.frame(1.0f / 60.0f);
        for (std::size_t c = 0; c < crates.size(); ++c) {
            // The box's centre rests half its height above the ground's top.
            const int top = c == 0 ? startY : kGroundTop;
            EXPECT_NEAR(crates[c]->position().y, top + 0.4f, 0.05f) << crates[c]->position().x;
        }
    }
}

TEST_F(Levels, TheFirstLevelHasAGapAPlatformAndALowCeilingToCrouchUnder) {
    engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data_});
    world.loadSceneNow(kFirstLevel);
    const SolidGrid g = groundOf(world);
    ASSERT_FALSE(g.empty());
    const int bottom = static_cast<int>(g.origin.y);
    const int top = bottom + g.rows - 1;
    int gaps = 0, platforms = 0, lowCeilings = 0;
    // From the map's west wall to the end line: the route starts where the map says.
    for (int x = static_cast<int>(g.origin.x) + 1; x < kEndLine; ++x) {
        int ground = bottom - 1;  // the highest solid cell of the column's ground
        while (ground < top && solid(g, x, ground + 1)) ++ground;
        if (ground < bottom) {
            ++gaps;
            // A platform: a solid cell over the gap's air.
            for (int y = bottom + 1; y <= top; ++y)
                platforms += solid(g, x, y) && !solid(g, x, y - 1);
            continue;
        }
        // Standing on the ground at ground + 1: exactly one clear tile, then a ceiling.
        lowCeilings += !solid(g, x, ground + 1) && solid(g, x, ground + 2);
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

TEST(Reach, ARoofOverTheWayCutsAJumpShort) {
    // Ground at y = 3 up to x = 10, a pit `gap` wide, then ground `rise` higher; a roof
    // `roof` tiles over the first floor, from x = `roofFrom` to the far side of the pit
    // (or, for a roofFrom below 0, over the take-off's floor only).
    struct Case {
        int gap, rise, roof, roofFrom;
        bool reached;
    };
    const Case cases[] = {
        {3, 2, 3, 0, false},  // the head meets the roof before the feet clear the ledge
        {3, 2, 4, 0, true},   {3, 2, 3, 11, false},  // the roof over the gap alone is enough to
                                                     // stop it
        {3, 2, 3, -10, true},  // (roofFrom < 0: the roof stands over the take-off only)
        {10, 0, 3, 0, true},  {11, 0, 3, 0, false}, {11, 0, 4, 0, true},
        {5, 1, 3, 0, true},   {6, 1, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + ", rise " + std::to_string(c.rise) +
                     ", roof " + std::to_string(c.roof) + " from " + std::to_string(c.roofFrom));
        levels_test::Reach reach;
        reach.width = 40;
        reach.height = 12;
        const int roofY = 3 + c.roof;
        reach.solid = [c, roofY](int x, int y) {
            const bool ground =
                y < 3 + (x >= 10 + c.gap ? c.rise : 0) && (x < 10 || x >= 10 + c.gap);
            const bool roof =
                y == roofY && (c.roofFrom < 0 ? x < 10 : x >= c.roofFrom && x < 10 + c.gap);
            return x == 0 || x == 39 || ground || roof;
        };
        EXPECT_EQ(reach.reaches(9, 3, 30), c.reached);
    }
}

}  // namespace
