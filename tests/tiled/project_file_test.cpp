// The Tiled project for the game's levels: its enums list what the content holds (the
// enemy and hazard templates, the worlds the levels name), so a designer picks from lists
// that are never out of date.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/content_files.h"
#include "engine/tiled/tiled_map.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each list is held to its own source: the enemy and hazard enums must equal the sets of template
// files on disk, while the World enum must contain the world each level names. The project file is
// read as plain JSON and the levels through the engine's own loader. Comparing sets makes the
// order of the values irrelevant.
const fs::path kContent = SWORDBOW_CONTENT;

std::set<std::string> enumValues(const json& project, const std::string& name) {
    // Both the name and the kind must match. A missing enum fails the test but yields an empty
    // set, so the remaining checks still run.
    for (const json& type : project["propertyTypes"])
        if (type["name"] == name && type["type"] == "enum")
            return type["values"].get<std::set<std::string>>();
    ADD_FAILURE() << "no enum " << name;
    return {};
}

std::set<std::string> templatesIn(const std::string& folder) {
    std::set<std::string> out;
    // The result has the form the enum values must take: enemies/bat.json gives "enemies/bat".
    for (const auto& f : fs::directory_iterator(kContent / "templates" / folder))
        if (f.path().extension() == ".json") out.insert(folder + "/" + f.path().stem().string());
    return out;
}

TEST(TiledProject, ItsEnumsListTheEnemiesHazardsAndWorldsTheContentHolds) {
    const json project = json::parse(std::ifstream(kContent / "swordbow.tiled-project"));
    EXPECT_EQ(enumValues(project, "EnemyKind"), templatesIn("enemies"));
    EXPECT_EQ(enumValues(project, "HazardKind"), templatesIn("hazards"));
    const std::set<std::string> worlds = enumValues(project, "World");
    const engine::ContentFiles content(kContent);
    for (const auto& f : fs::directory_iterator(kContent / "levels")) {
        if (f.path().extension() != ".tmj") continue;
        const engine::tiled::TiledMap map =
            engine::tiled::loadTiledMap(content, "levels/" + f.path().filename().string());
        const auto* world = engine::tiled::findProperty(map.properties, "world");
        ASSERT_NE(world, nullptr) << f.path();
        // This runs one way: a listed world that no level names still passes.
        EXPECT_TRUE(worlds.count(std::get<std::string>(world->value))) << f.path();
    }
    EXPECT_EQ(project["folders"], json::array({"levels"})) << "the templates are listed";
}

}  // namespace
