// What an orthogonal map may hold beyond tiles and objects, written as Tiled 1.8 writes
// it in XML and saved again by Tiled as JSON: both read alike. Tints combine through
// groups, class properties set fields, an image-collection tile without its size takes
// it from the image, an object property on a text field names the object, and what the
// game does not draw (tile offsets, parallax on objects) is said in one warning.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_library.h"
#include "engine/tiled/tiled_map.h"
#include "engine/world.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "tiled/map_compare.h"
#include "tiled/map_probe.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::tiled;

// tests/data/tiled/features.tmx holds one of each: written as Tiled 1.8 writes XML, it is
// saved again as JSON by Tiled itself in the test.

// A plain picture for the map to name: Tiled counts a sheet's tiles from its image.
void savePng(const fs::path& file, int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 120, 200, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

class MapFeatures : public ::testing::Test {
protected:
    MapFeatures() {
        fs::copy(fs::path(SWORDBOW_TEST_DATA) / "tiled", dir_.path(), fs::copy_options::recursive);
        savePng(dir_.path() / "sheet.png", 64, 32);
        savePng(dir_.path() / "sky.png", 64, 32);
        savePng(dir_.path() / "picture.png", 24, 40);
    }
    support::TempDir dir_{"map-features"};
};

const Property* property(const MapObject& o, const std::string& name) {
    return findProperty(o.properties, name);
}

TEST_F(MapFeatures, ReadInBothFormatsWithTintsClassMembersAndImageSizes) {
    const fs::path tmx = dir_.path() / "features.tmx", tmj = dir_.path() / "features.tmj";
    const std::string save = "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + dir_.path().string() +
                             "' XDG_RUNTIME_DIR='" + dir_.path().string() +
                             "' tiled --export-map json '" + tmx.string() + "' '" + tmj.string() +
                             "' 2>/dev/null";
    ASSERT_EQ(std::system(save.c_str()), 0) << "Tiled could not save the map as JSON";
    const TiledMap xml = loadTiledMap(tmx), json = loadTiledMap(tmj);
    tiled_test::expectSameMap(json, xml);
    for (const TiledMap* map : {&xml, &json}) {
        SCOPED_TRACE(map->file.extension().string());
        ASSERT_EQ(map->tileLayers.size(), 1u);
        // Group #80ff0000 times layer #ff00ff00: red and green cancel, alpha halves.
        EXPECT_EQ(map->tileLayers[0].tint, 0x80000000u);
        EXPECT_FLOAT_EQ(map->tileLayers[0].opacity, 0.5f);
        const Tileset& pictures = map->tilesets[1];
        ASSERT_EQ(pictures.tiles.size(), 1u);
        EXPECT_EQ(pictures.tiles[0].imageWidth, 24);
        EXPECT_EQ(pictures.tiles[0].imageHeight, 40);
        const MapObject& gate = map->objectLayers[0].objects[0];
        ASSERT_NE(property(gate, "MapProbe.count"), nullptr);
        EXPECT_EQ(std::get<std::int32_t>(property(gate, "MapProbe.count")->value), 7);
        EXPECT_EQ(std::get<double>(property(gate, "MapProbe.speed")->value), 2.5);
        EXPECT_EQ(std::get<std::string>(property(gate, "MapProbe.note")->value), "from a class");
        EXPECT_THAT(map->undrawn, ::testing::ElementsAre("tile offsets", "object layer parallax"));
    }
}

TEST_F(MapFeatures, BuiltWithOneWarningOfWhatIsNotDrawnAndNamesForObjectPicks) {
    std::ofstream(dir_.path() / "build.json")
        << R"({"scenes": [{"scene": "scenes/probe.json", "map": "features.tmx"}]})";
    engine::World world(engine::WorldOptions{dir_.path(), dir_.path() / "data"});
    const support::LogCapture log;
    world.loadSceneNow(0);
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], ::testing::HasSubstr("features.tmx: the game does not draw its "
                                                  "tile offsets, object layer parallax"));
    engine::Entity* gate = world.findByName("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->get<tiled_test::MapProbe>()->count, 7);
    EXPECT_EQ(gate->child("Arm")->get<tiled_test::MapProbe>()->note, "Boss")
        << "an object property on a text field names the object picked";
}

}  // namespace
