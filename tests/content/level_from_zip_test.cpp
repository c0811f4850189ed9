// A level built from the packed archive is the level built from the folder: the same
// entities, the same tiles drawn from the same images, the same ground and colliders.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/tile_ground_collider2d.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/world.h"
#include "support/run_state.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// What the build put into a component that a reader could get wrong: tiles drawn and
// their images, ground shapes, collider sizes.
std::string builtInto(const engine::Component& c) {
    std::ostringstream out;
    if (const auto* layer = dynamic_cast<const engine::TileMapLayer*>(&c)) {
        int tiles = 0;
        layer->map->forEachTile(layer->layer(), [&](const engine::tiled::TileDraw&) { ++tiles; });
        out << tiles << " tiles";
        for (const auto& set : layer->map->tilesets) out << ' ' << set.image.generic_string();
    } else if (const auto* ground = dynamic_cast<const engine::TileGroundCollider2D*>(&c)) {
        std::size_t corners = 0;
        for (const auto& outline : ground->outlines()) corners += outline.size();
        out << ground->outlines().size() << " outlines, " << corners << " corners, "
            << ground->solid().size() << " solid rects";
    } else if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&c)) {
        out << box->size().x << 'x' << box->size().y << (box->isTrigger() ? " trigger" : "");
    }
    return out.str();
}

// One line per entity of the level as built from `root`, in creation order.
std::vector<std::string> levelBuiltFrom(const fs::path& root, int level) {
    support::resetRunState();
    const support::TempDir data("zip-level");
    engine::World world({.contentDir = root, .dataDir = data.path()});
    world.loadSceneNow(level);
    std::vector<std::string> lines;
    for (const auto& e : world.entities()) {
        std::ostringstream line;
        line << e->name() << " at " << e->position().x << ' ' << e->position().y;
        for (const auto& c : e->components())
            line << " | " << c->classInfo().name << ' ' << builtInto(*c);
        lines.push_back(line.str());
    }
    return lines;
}

TEST(LevelFromZip, EachLevelBuildsTheSameSceneFromTheArchiveAsFromTheFolder) {
    // The first meadow, a cave (an infinite map in chunks) and the last boss.
    for (const int level : {1, 30, 71}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<std::string> folder = levelBuiltFrom(SWORDBOW_CONTENT, level);
        const std::vector<std::string> zip = levelBuiltFrom(SWORDBOW_CONTENT_ZIP, level);
        ASSERT_GT(folder.size(), 20u) << "a whole level was built";
        EXPECT_EQ(zip, folder);
    }
    support::resetRunState();
}

}  // namespace
