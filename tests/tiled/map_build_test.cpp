// Building a map into a scene: tile layers as entities with their drawing data, map
// objects as template instances whose properties set fields, and faults that name
// file, place and what is wrong while building nothing.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/entity.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/tile_ground_collider2d.h"
#include "engine/render/text_board.h"
#include "engine/scene/scene_library.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/world.h"
#include "support/content_zip.h"
#include "support/temp_dir.h"
#include "tiled/map_probe.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tiled_test::MapProbe;

// Only read from: the tests edit and build copies of it in temporary folders.
const fs::path kData = fs::path(SWORDBOW_TEST_DATA) / "tiled";

// Layer 2 of small.tmj is its object layer and object 0 there is Hero. The reference points into
// `doc`, so assigning through it edits the map in place.
json& firstObject(json& doc) { return doc["layers"][2]["objects"][0]; }
json property(const char* name, const char* type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}
// Replaces the whole list, so the property given is the map's only one and its place is
// /properties/0.
void setMapProperty(json& doc, json p) { doc["properties"] = json::array({std::move(p)}); }

// The fixture's content folder: a copy of the test data, where edited maps are written.
fs::path copiedData(const fs::path& dir) {
    // The target folder exists already, so the contents of kData land directly in it, not in a
    // "tiled" folder below it.
    fs::copy(kData, dir, fs::copy_options::recursive);
    return dir;
}

// Tests build either small.tmj as it is or an edited form of it, through a world whose content
// folder is a copy of the test data. The base scene is the same throughout, scenes/probe.json.
class MapBuild : public ::testing::Test {
protected:
    /// Builds a map of the fixture's content folder.
    void build(const fs::path& map) {
        // buildFile takes paths from the content root: dir_ / "map.tmj" is handed over as
        // "map.tmj".
        world.library().buildFile(world, "scenes/probe.json",
                                  map.lexically_relative(dir_).generic_string());
    }
    /// small.tmj changed by `edit`, written beside a copy of its external tileset.
    fs::path editedMap(const std::function<void(json&)>& edit) {
        // Read from the untouched test data, not from dir_, so an edit starts from the same map
        // each time and edits do not pile up over a loop of cases.
        std::ifstream in(kData / "small.tmj");
        json doc = json::parse(in);
        edit(doc);
        return write(doc.dump(1));
    }
    fs::path write(const std::string& text) {
        // One fixed name: a later map overwrites the earlier one, and tests may name "map.tmj"
        // without keeping the returned path. It lies in the content root so that the map's
        // relative paths still lead to its tileset and templates.
        const fs::path file = dir_ / "map.tmj";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a build reads it.
        std::ofstream(file) << text;
        return file;
    }
    MapProbe& probe(const char* name) {
        engine::Entity* e = world.findByName(name);
        EXPECT_NE(e, nullptr) << name;
        return *e->get<MapProbe>();
    }

    // The order of these three members matters. The folder is made first, filled by dir_'s
    // initialiser, and only then opened by the world; destruction runs the other way, so the world
    // is gone before its folder is.
    support::TempDir scratch_{"tiled"};
    const fs::path dir_ = copiedData(scratch_.path());
    engine::World world{engine::WorldOptions{dir_, {}}};
};

TEST_F(MapBuild, ObjectsBecomeTemplateInstancesWhosePropertiesSetFields) {
    build(dir_ / "small.tmj");

    engine::Entity* hero = world.findByName("Hero");
    engine::Entity* buddy = world.findByName("Buddy");
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(buddy, nullptr);
    // A point stands where it is; a box on the middle of its bottom edge (1 tile = 1 unit,
    // the map's bottom-left corner at the origin).
    EXPECT_EQ(hero->position(), (engine::Vec3{1.5f, 1.0f, 0.0f}));
    EXPECT_EQ(buddy->position(), (engine::Vec3{4.0f, 2.0f, 0.0f}));
    // Objects become roots of the scene, not children of the "Map" entity that holds the tile
    // layers.
    EXPECT_EQ(hero->parent(), nullptr);

    const MapProbe& p = probe("Hero");
    // Hero's properties cover the kinds a map can set: whole number, fraction, truth value, text
    // and references to other objects.
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_TRUE(p.armed);
    EXPECT_EQ(p.note, "hello");
    // Both references lead to Buddy. A field holding an entity takes the entity itself, while a
    // field holding a component takes that component of it, here its MapTag.
    EXPECT_EQ(p.target.get(), buddy);
    EXPECT_EQ(p.partner.get(), buddy->get<tiled_test::MapTag>());
    // The child carries a probe of its own, whose count of 3 stays apart from the 7 of the root's.
    EXPECT_EQ(hero->find("Arm")->get<MapProbe>()->count, 3);
    // Defaults stay where no property is given; object 0 is "none".
    EXPECT_EQ(probe("Buddy").count, 0);
    EXPECT_EQ(probe("Buddy").target.get(), nullptr);

    // Without a name, the template's; the classless key "class" of newer maps works too.
    engine::Entity* plain = world.findByName("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
}

// Both kinds of object are added to the map's own three, so their ids go on at 4 and 5.
TEST_F(MapBuild, TiledTemplatesAndTileObjectsBecomeInstancesToo) {
    build(editedMap([](json& d) {
        json& objects = d["layers"][2]["objects"];
        // An instance of a Tiled object template overriding one of its properties.
        objects.push_back({{"id", 4},
                           {"template", "thing.tj"},
                           {"x", 64},
                           {"y", 128},
                           {"properties", json::array({property("MapProbe.count", "int", 5)})}});
        // A tile object, anchored at its bottom-left corner.
        objects.push_back({{"id", 5},
                           {"gid", 6},
                           {"name", "Tile"},
                           {"type", "probe/plain"},
                           {"x", 96},
                           {"y", 128},
                           {"width", 32},
                           {"height", 32}});
    }));
    engine::Entity* made = world.findByName("FromTemplate");
    ASSERT_NE(made, nullptr);
    // 64 / 32 = 2 units across; 128 / 32 = 4 tiles down in a map 4 tiles high leaves y at 4 - 4 =
    // 0.
    EXPECT_EQ(made->position(), (engine::Vec3{2.0f, 0.0f, 0.0f}));
    // thing.tj gives count the value 4, which the instance's own 5 overrides; the note is set only
    // by the template and comes through unchanged.
    EXPECT_EQ(made->get<MapProbe>()->count, 5);
    EXPECT_EQ(made->get<MapProbe>()->note, "template");
    engine::Entity* tile = world.findByName("Tile");
    ASSERT_NE(tile, nullptr);
    // An entity stands on the middle of the bottom edge, so half the tile's width is added to its
    // left corner: 96 / 32 + 0.5 = 3.5.
    EXPECT_EQ(tile->position(), (engine::Vec3{3.5f, 0.0f, 0.0f}));
}

TEST_F(MapBuild, TextObjectsBecomeBoardsShowingTheirTextInTheirBox) {
    // A text object of Tiled's with every field set, one with none but its text (Tiled's
    // defaults), and one whose class is a template (it keeps the template's fields).
    const json full = {{"id", 7},
                       {"name", "Hint"},
                       {"x", 64},
                       {"y", 32},
                       {"width", 128},
                       {"height", 64},
                       {"text",
                        {{"text", "Press {Jump}"},
                         {"pixelsize", 16},
                         {"wrap", true},
                         {"bold", true},
                         {"color", "#ff102030"},
                         {"halign", "right"},
                         {"valign", "bottom"},
                         {"fontfamily", "serif"}}}};
    const json bare = {{"id", 8},     {"x", 0},       {"y", 0},
                       {"width", 32}, {"height", 32}, {"text", {{"text", "plain"}}}};
    // The same text object with a class, and with an id of its own because ids tell a map's
    // objects apart.
    json classed = bare;
    classed["id"] = 9;
    classed["name"] = "Posted";
    classed["type"] = "probe/thing";
    build(editedMap([&](json& d) {
        for (const json& o : {full, bare, classed}) d["layers"][2]["objects"].push_back(o);
    }));

    engine::Entity* hint = world.findByName("Hint");
    ASSERT_NE(hint, nullptr);
    // On the middle of its box's bottom edge: x 2 + 4 / 2, y 4 - (1 + 2) tiles.
    EXPECT_EQ(hint->position(), (engine::Vec3{4.0f, 1.0f, 0.0f}));
    const auto* board = hint->get<engine::TextBoard>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->text, "Press {Jump}");
    // The box in units: 128 / 32 by 64 / 32.
    EXPECT_EQ(board->size, (engine::Vec2{4.0f, 2.0f}));
    // The pixel size is scaled like the box: 16 / 32 = 0.5.
    EXPECT_FLOAT_EQ(board->textHeight, 0.5f);
    // The five fields are compared as one tuple, so a failure prints them together. The colour
    // stays the text Tiled wrote, alpha first.
    EXPECT_EQ(std::tie(board->wrap, board->bold, board->halign, board->valign, board->color),
              std::make_tuple(true, true, std::string("right"), std::string("bottom"),
                              std::string("#ff102030")));

    // The bare object has neither name nor class, and its entity is called "Sign".
    const auto* plain = world.findByName("Sign")->get<engine::TextBoard>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::tie(plain->wrap, plain->bold, plain->halign, plain->valign, plain->color),
              std::make_tuple(false, false, std::string("left"), std::string("top"),
                              std::string("#000000")));
    // Tiled leaves out a pixel size that is its default of 16, which gives 16 / 32 again.
    EXPECT_FLOAT_EQ(plain->textHeight, 0.5f);

    engine::Entity* posted = world.findByName("Posted");
    ASSERT_NE(posted, nullptr);
    // The probe shows that the template was instantiated; the board on the same entity shows that
    // the object's text was added to it.
    EXPECT_NE(posted->get<MapProbe>(), nullptr);
    EXPECT_EQ(posted->get<engine::TextBoard>()->text, "plain");
}

TEST_F(MapBuild, MapPropertiesSetFieldsOfTheBaseScenesEntities) {
    build(editedMap([](json& d) {
        // A map property's name is a path: a root entity of the base scene, any children below it,
        // then component and field. "Base/Arm/MapProbe.note" sets the note of the probe on Base's
        // child Arm.
        d["properties"] = json::array({property("Base/MapProbe.count", "int", 9),
                                       property("Base/Arm/MapProbe.note", "string", "armed"),
                                       property("pixelsPerUnit", "int", 32),
                                       property("title", "string", "Roots and Ropes")});
    }));
    // A plain text property is the scene's own, for the game to read (a level's title).
    ASSERT_NE(world.sceneProperty("title"), nullptr);
    EXPECT_EQ(*world.sceneProperty("title"), "Roots and Ropes");
    // This one is a setting for the map's reader, so it is not handed on as a property of the
    // scene.
    EXPECT_EQ(world.sceneProperty("pixelsPerUnit"), nullptr);
    engine::Entity* base = world.findByName("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->get<MapProbe>()->count, 9);
    EXPECT_EQ(base->find("Arm")->get<MapProbe>()->note, "armed");
    EXPECT_EQ(probe("Hero").count, 7);  // the map's own objects keep theirs
}

TEST_F(MapBuild, TileLayersBecomeEntitiesCarryingWhatToDraw) {
    build(dir_ / "small.tmj");
    engine::Entity* root = world.findByName("Map");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->position(), (engine::Vec3{}));
    // Only the two tile layers hang below "Map"; the map's third layer holds objects, which stand
    // at the root of the scene.
    ASSERT_EQ(root->children().size(), 2u);

    const engine::Entity* back = root->child("Back");
    const engine::Entity* ground = root->child("Ground");
    ASSERT_TRUE(back && ground);
    EXPECT_EQ(back->layer(), 0);
    EXPECT_EQ(ground->layer(), 8);  // the ground layer of docs/content.md
    // Collision belongs to the ground layer alone; Back is there to be drawn.
    EXPECT_EQ(back->get<engine::TileGroundCollider2D>(), nullptr);
    ASSERT_NE(ground->get<engine::TileGroundCollider2D>(), nullptr);
    // The ground collides where its cells are: the bottom row and the two raised ends.
    const engine::LayerMask groundMask{1u << 8};
    // A point to test and whether the ground should be solid there.
    struct Probe {
        engine::Vec2 at;
        bool solid;
    };
    // With a radius of 0.1 a circle at a cell's middle touches no other cell. The one at x 3.0, y
    // 0.5 straddles the edge between two filled cells, so it also covers the seam; the last two
    // look between the raised ends and above them.
    for (const Probe& p :
         {Probe{{0.5f, 0.5f}, true}, Probe{{3.0f, 0.5f}, true}, Probe{{0.5f, 1.5f}, true},
          Probe{{5.5f, 1.5f}, true}, Probe{{2.5f, 1.5f}, false}, Probe{{3.0f, 2.5f}, false}}) {
        EXPECT_EQ(world.physics().overlapCircle(p.at, 0.1f, groundMask), p.solid)
            << p.at.x << ", " << p.at.y;
    }

    const auto* backTiles = back->get<engine::TileMapLayer>();
    const auto* groundTiles = ground->get<engine::TileMapLayer>();
    ASSERT_TRUE(backTiles && groundTiles);
    // Only filled cells are kept: the layer has 6 x 4 = 24 places, of which 4 hold a tile.
    EXPECT_EQ(backTiles->cells.size(), 4u);
    // Six along the bottom row and one at either raised end.
    EXPECT_EQ(groundTiles->cells.size(), 8u);
    // The order goes up by one from a tile layer to the next, following their order in the map.
    EXPECT_EQ(backTiles->sortingOrder, -50);
    EXPECT_EQ(groundTiles->sortingOrder, -49);
    // Addresses are compared, not contents: layer() must refer into the shared map and not to a
    // copy of the layer.
    EXPECT_EQ(&groundTiles->layer(), &groundTiles->map->tileLayers[1]);
    EXPECT_EQ(backTiles->map, groundTiles->map);  // one map shared by its layers
    EXPECT_EQ(backTiles->cellSize(), (engine::Vec2{1.0f, 1.0f}));
    // The flip is kept apart from the tile id, though Tiled stores both in one number.
    EXPECT_EQ(backTiles->cells[1].flags, engine::tiled::kFlipHorizontal);
}

// One way to spoil small.tmj: `edit` makes the fault, `place` is the JSON pointer the message must
// give right after the file's path, and `fault` is a piece of text that must occur somewhere in
// it.
struct FaultCase {
    const char* name;
    std::function<void(json&)> edit;
    const char* place;
    const char* fault;
};

TEST_F(MapBuild, FaultsNameFilePlaceAndFaultAndBuildNothing) {
    // Layer 0 keeps its cells as a plain array, so the faults of single cells are made there.
    // Layer 1 keeps them compressed, and naming another compression without packing the data again
    // makes that data damaged. The largest cell value is 2^32 - 1 = 4294967295, so 4294967296 is
    // the first one out of range, and the erased cell leaves 23 of 6 x 4.
    const FaultCase cases[] = {
        {"unknown template", [](json& d) { firstObject(d)["type"] = "probe/missing"; },
         "/layers/2/objects/0", "unknown template \"probe/missing\""},
        {"template outside the content folder",
         [](json& d) { firstObject(d)["type"] = "../scenes/empty"; }, "/layers/2/objects/0",
         "inside the content folder"},
        {"object without class", [](json& d) { firstObject(d)["type"] = ""; },
         "/layers/2/objects/0", "object 1 \"Hero\" has no class"},
        {"value unlike its declared type",
         [](json& d) { firstObject(d)["properties"][0] = property("MapProbe.count", "int", "7"); },
         "/layers/2/objects/0/properties/0/value", "declared int but its value is not"},
        {"property type unlike the field's",
         [](json& d) {
             // The declared type and the value agree here, and only the field disagrees. Such a
             // fault is placed by the property's name, while a value unlike its own declared type,
             // as in the case above, is placed by the property's index.
             firstObject(d)["properties"][2] = property("MapProbe.armed", "string", "yes");
         },
         "/layers/2/objects/0/properties/MapProbe.armed", "MapProbe.armed expects true or false"},
        {"float for an int field",
         [](json& d) {
             // A number with a fraction is refused, not rounded to fit the field.
             firstObject(d)["properties"][0] = property("MapProbe.count", "float", 2.5);
         },
         "/layers/2/objects/0/properties/MapProbe.count", "MapProbe.count"},
        {"unknown field",
         [](json& d) { firstObject(d)["properties"][0] = property("MapProbe.nothing", "int", 1); },
         "/layers/2/objects/0/properties/MapProbe.nothing", "MapProbe has no field \"nothing\""},
        {"unknown component",
         [](json& d) { firstObject(d)["properties"][0] = property("Nope.count", "int", 1); },
         "/layers/2/objects/0/properties/Nope.count", "unknown component \"Nope\""},
        {"object reference to a plain field",
         [](json& d) { firstObject(d)["properties"][0] = property("MapProbe.count", "object", 2); },
         "/layers/2/objects/0/properties/MapProbe.count", "not a reference"},
        {"object reference to a child that is not there",
         [](json& d) {
             // In a JSON pointer a slash inside a name is written ~1, so "Leg/MapProbe.target"
             // shows up in the place as "Leg~1MapProbe.target".
             firstObject(d)["properties"][0] = property("Leg/MapProbe.target", "object", 2);
         },
         "/layers/2/objects/0/properties/Leg~1MapProbe.target", "no child at \"Leg\""},
        {"component reference to an object without that component",
         [](json& d) {
             // The object itself exists, unlike in the case of object 9 below; what it lacks is
             // the component that the field's type asks for.
             firstObject(d)["properties"][6] = property("MapProbe.partner", "object", 3);
         },
         "/layers/2/objects/0/properties/MapProbe.partner",
         "needs a MapTag, which object 3 (\"Plain\") does not carry"},
        {"text alignment Tiled does not write",
         [](json& d) {
             // Giving Hero a "text" key is enough to make it a text object, so the text faults
             // need no object of their own.
             firstObject(d)["text"] = {{"text", "x"}, {"halign", "middle"}};
         },
         "/layers/2/objects/0/text/halign", "unknown alignment \"middle\" (left, center"},
        {"text colour that is none",
         [](json& d) {
             firstObject(d)["text"] = {{"text", "x"}, {"color", "red"}};
         },
         "/layers/2/objects/0/text/color", "expected a colour"},
        {"text that is no object", [](json& d) { firstObject(d)["text"] = "x"; },
         "/layers/2/objects/0/text", "expected an object"},
        {"fields on a text without a class",
         [](json& d) {
             // Hero keeps its properties when its class is emptied. A text object without a class
             // is fine by itself, but properties need a template whose fields they can set.
             firstObject(d)["type"] = "";
             firstObject(d)["text"] = {{"text", "x"}};
         },
         "/layers/2/objects/0", "a text object without a class has no fields to set"},
        {"reference to an object the map lacks",
         [](json& d) {
             // Object ids in small.tmj end at 3, so nothing answers to 9.
             firstObject(d)["properties"][5] = property("MapProbe.target", "object", 9);
         },
         "/layers/2/objects/0/properties", "refers to object 9"},
        {"object too far away", [](json& d) { firstObject(d)["x"] = 1e300; }, "/layers/2/objects/0",
         "stands outside the world"},
        {"pixels per unit too small",
         [](json& d) {
             // Being above zero is not enough: the scale must lie within a range, which the
             // message states.
             d["properties"] = json::array({property("pixelsPerUnit", "float", 1e-30)});
         },
         "/properties", "\"pixelsPerUnit\" must be a number from"},
        {"map property for an entity the scene lacks",
         [](json& d) { setMapProperty(d, property("Nobody/MapProbe.count", "int", 1)); },
         "/properties/0", "the scene has no root entity \"Nobody\""},
        {"map property without an entity",
         [](json& d) { setMapProperty(d, property("MapProbe.count", "int", 1)); }, "/properties/0",
         "names no entity"},
        {"map property of the wrong type",
         [](json& d) { setMapProperty(d, property("Base/MapProbe.count", "string", "x")); },
         "/properties/0/value", "MapProbe.count expects an integer"},
        {"map property setting a reference",
         [](json& d) { setMapProperty(d, property("Base/MapProbe.target", "object", 1)); },
         "/properties/0", "plain values only"},
        {"unsupported orientation", [](json& d) { d["orientation"] = "isometric"; }, "/orientation",
         "orientation \"isometric\" is not supported"},
        {"cell outside every tileset", [](json& d) { d["layers"][0]["data"][7] = 99; },
         "/layers/0/data", "tile id 99 is in no tileset"},
        {"cell that is text", [](json& d) { d["layers"][0]["data"][7] = "1"; }, "/layers/0/data/7",
         "expected an integer, found text"},
        {"cell with a fraction", [](json& d) { d["layers"][0]["data"][7] = 1.5; },
         "/layers/0/data/7", "expected an integer, found 1.5"},
        {"negative cell", [](json& d) { d["layers"][0]["data"][7] = -1; }, "/layers/0/data/7",
         "integer -1 is out of range 0..4294967295"},
        {"cell past 32 bits", [](json& d) { d["layers"][0]["data"][7] = 4294967296u; },
         "/layers/0/data/7", "integer 4294967296 is out of range"},
        {"unknown compression", [](json& d) { d["layers"][1]["compression"] = "lzma"; },
         "/layers/1/compression", "unknown compression \"lzma\""},
        {"cells that are no zstd frame", [](json& d) { d["layers"][1]["compression"] = "zstd"; },
         "/layers/1/data", "damaged compressed data: not a Zstandard frame"},
        {"damaged compressed cells", [](json& d) { d["layers"][1]["compression"] = "zlib"; },
         "/layers/1/data", "damaged compressed data"},
        {"missing external tileset", [](json& d) { d["tilesets"][1]["source"] = "none.tsj"; },
         "/tilesets/1/source", "unknown tileset \"none.tsj\""},
        {"wrong cell count", [](json& d) { d["layers"][0]["data"].erase(0); }, "/layers/0/data",
         "expected 24 cells, found 23"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The edit starts from a fresh small.tmj, so this map holds this one fault and none of the
        // earlier cases'.
        const fs::path map = editedMap(c.edit);
        try {
            build(map);
            // Reached only when the build did not throw. An exception of any other type is not
            // caught here and fails the whole test.
            ADD_FAILURE() << "no fault";
        } catch (const engine::LoadError& e) {
            const std::string what = e.what();
            // rfind with position 0 matches only at the very start, so the message has to begin
            // with file and place. The place is a prefix too: "/properties" also accepts a longer
            // pointer below it.
            EXPECT_EQ(what.rfind(map.string() + ": " + c.place, 0), 0u) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
        // The world is shared by all cases, so this also makes sure that the next one starts from
        // an empty world.
        EXPECT_TRUE(world.entities().empty()) << "a failed map leaves nothing behind";
    }
}

TEST_F(MapBuild, BadJsonNamesLineAndColumn) {
    const fs::path map = write("{\n  \"type\": \"map\",,\n}\n");
    try {
        build(map);
        ADD_FAILURE() << "no fault";
    } catch (const engine::LoadError& e) {
        const std::string what = e.what();
        // The match ends before the column's number, which is left open.
        EXPECT_EQ(what.rfind(map.string() + ": line 2 column", 0), 0u) << what;
        EXPECT_NE(what.find("invalid JSON"), std::string::npos) << what;
    }
    EXPECT_TRUE(world.entities().empty());
}

}  // namespace

namespace {

TEST_F(MapBuild, PathsThatLeaveTheContentFolderAreRefusedBeforeAnythingIsRead) {
    // A file that Unix systems do have, so a refusal cannot be mistaken for a file that was merely
    // not found.
    const std::string up = "../../../../../../../../etc/passwd";
    // The places where a map names another file: a tileset, an image and an object template. The
    // tileset is tried with a path climbing up by ".." and with an absolute one.
    const struct {
        const char* place;
        std::function<void(json&)> edit;
    } cases[] = {
        {"/tilesets/1/source", [&](json& d) { d["tilesets"][1]["source"] = up; }},
        {"/tilesets/1/source", [&](json& d) { d["tilesets"][1]["source"] = "/etc/passwd"; }},
        {"/tilesets/0/image", [&](json& d) { d["tilesets"][0]["image"] = up; }},
        {"/layers/2/objects/0/template", [&](json& d) { firstObject(d)["template"] = up; }},
    };
    // The fixture's folder, and the same folder packed, as the game plays either.
    const support::TempDir packed("tiled-zip");
    // The list can be empty because the map is built by its path, not by its number in the list.
    std::ofstream(dir_ / "build.json") << R"({"scenes": []})";
    for (const auto& c : cases) {
        // The returned path is not needed: the map is "map.tmj" in dir_, which both roots then
        // hold.
        editedMap(c.edit);
        const fs::path zip = packed.path() / "content.zip";
        // Packed after the edit and again for each case, so the archive holds the same map as the
        // folder.
        support::packContent(dir_, zip);
        for (const fs::path& root : {dir_, zip}) {
            // A new world for each root, since the fixture's own is bound to the plain folder.
            engine::World from{engine::WorldOptions{root, {}}};
            try {
                from.library().buildFile(from, "scenes/probe.json", "map.tmj");
                ADD_FAILURE() << root << c.place << ": a path outside the content was taken";
            } catch (const engine::LoadError& e) {
                const std::string why = e.what();
                // The message has to start with this text. For the archive the file is named as if
                // the zip were a folder, ending in content.zip/map.tmj.
                EXPECT_EQ(why.find((root / "map.tmj").string() + ": " + c.place + ": the path \""),
                          0u)
                    << why;
                EXPECT_NE(why.find("leaves the content folder"), std::string::npos) << why;
                // Entries of that file begin with a user's name and a colon, so text quoted from
                // it would be noticed here.
                EXPECT_EQ(why.find("root:"), std::string::npos) << "nothing of the file is shown";
            }
            EXPECT_TRUE(from.entities().empty());
        }
    }
}

}  // namespace

namespace {

// A level is read again when any file it was read from changed since its last load, and
// only then: a retry rebuilds the same, an edit made by hand between two loads shows.
TEST_F(MapBuild, AReloadReadsAgainWhenAnyFileOfTheLevelChanged) {
    // The added template instance makes the level depend on four files that are edited below: the
    // map, the base scene, thing.tj and the tileset.
    editedMap([](json& d) {
        d["layers"][2]["objects"].push_back(
            {{"id", 4}, {"template", "thing.tj"}, {"x", 0}, {"y", 0}});
    });
    // Makes the map scene 0 of the build list, so that loadSceneNow(0) loads it.
    std::ofstream(dir_ / "build.json")
        << R"({"scenes": [{"scene": "scenes/probe.json", "map": "map.tmj"}]})";
    // Made after build.json is written; the fixture's own world was opened before that file
    // existed.
    engine::World level{engine::WorldOptions{dir_, {}}};
    // The names in the world's own order, so comparing two lists also catches entities that were
    // doubled, dropped or moved.
    auto names = [&] {
        std::vector<std::string> all;
        for (const auto& e : level.entities()) all.push_back(e->name());
        return all;
    };
    level.loadSceneNow(0);
    const std::vector<std::string> first = names();
    level.loadSceneNow(0);
    EXPECT_EQ(names(), first) << "an unchanged level builds as before";

    // Each edit keeps the file's size: only what it holds tells it changed.
    auto replace = [&](const char* file, const std::string& from, const std::string& to) {
        std::ifstream in(dir_ / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const auto at = text.find(from);
        // The assertion leaves only this lambda, not the test: the file then stays unedited and
        // the load after it shows no change.
        ASSERT_NE(at, std::string::npos) << file << ": " << from;
        // The whole text is in memory by now, so opening the file for writing, which empties it,
        // loses nothing.
        std::ofstream(dir_ / file) << text.replace(at, from.size(), to);
    };
    // For each file, an edit and a check that is true only if the next load read the edited text.
    const struct {
        const char* file;
        std::string from, to;
        std::function<bool()> seen;
    } edits[] = {
        {"map.tmj", "\"Hero\"", "\"Hera\"", [&] { return level.findByName("Hera") != nullptr; }},
        {"scenes/probe.json", "\"Base\"", "\"Bass\"",
         [&] { return level.findByName("Bass") != nullptr; }},
        {"thing.tj", "\"value\": 4", "\"value\": 7",
         [&] { return level.findByName("FromTemplate")->get<MapProbe>()->count == 7; }},
    };
    // The edits stay in place from one round to the next, so each round changes one file against
    // the load before it.
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.file);
        replace(edit.file, edit.from, edit.to);
        level.loadSceneNow(0);
        EXPECT_TRUE(edit.seen());
    }

    // A tileset broken or gone is a fault of the load, named as on a first read.
    auto faultOfLoad = [&] {
        // Turns a load into its message. A load that succeeds gives "no fault", which neither
        // expectation below accepts.
        try {
            level.loadSceneNow(0);
        } catch (const engine::LoadError& e) {
            return std::string(e.what());
        }
        return std::string("no fault");
    };
    replace("tiles.tsj", "\"tilecount\": 4", "\"tilecount\": x");
    EXPECT_EQ(faultOfLoad().rfind((dir_ / "tiles.tsj").string() + ": line 6", 0), 0u);
    fs::remove(dir_ / "tiles.tsj");
    // With the file gone there is nothing in it to point at, so the place is the map's reference
    // to it.
    EXPECT_THAT(faultOfLoad(), ::testing::HasSubstr("/tilesets/1/source: unknown tileset"));
}

}  // namespace
