// A map says where its hero starts: a point "Start" of class "level/start" on its Objects
// layer. A map reaching far west of x = 0 starts the hero, the camera and every respawn
// there; the end line stays at x = 85.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/entity.h"
#include "engine/render/camera2d.h"
#include "engine/world.h"
#include "game/player/game_master.h"
#include "game/player/player.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kTile = 32;
constexpr int kWest = -304;  // the map's first column
constexpr int kEast = 95;    // its east wall
constexpr int kRows = 14;    // world y 13 down to 0
constexpr float kStartX = -290.5f, kStartY = 3.0f;

/// Flat ground topped at y = 3 from the west wall to the east wall, and a point at the
/// start when `withStart`.
json westMap(bool withStart) {
    const int width = kEast - kWest + 1;
    json data = json::array();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < width; ++col) {
            const bool wall = col == 0 || col == width - 1;
            data.push_back(wall || row >= kRows - 3 ? 1 : 0);
        }
    json objects = json::array();
    if (withStart)
        objects.push_back({{"id", 1},
                           {"name", "Start"},
                           {"type", "level/start"},
                           {"point", true},
                           {"x", (kStartX)*kTile},
                           {"y", (kRows - kStartY) * kTile}});
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"infinite", true},
            {"width", kEast + 1},
            {"height", kRows},
            {"tilewidth", kTile},
            {"tileheight", kTile},
            {"tilesets", {{{"firstgid", 1}, {"source", "tiles.tsj"}}}},
            {"layers",
             {{{"id", 1},
               {"name", "Ground"},
               {"type", "tilelayer"},
               {"chunks",
                {{{"x", kWest}, {"y", 0}, {"width", width}, {"height", kRows}, {"data", data}}}}},
              {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}}}}};
}

/// The shipped content with a build list of the menu and one level: that map.
class HeroStart : public ::testing::Test {
protected:
    void useMap(bool withStart) {
        fs::copy(SWORDBOW_CONTENT, content_, fs::copy_options::recursive);
        std::ofstream(content_ / "levels" / "west.tmj") << westMap(withStart).dump();
        std::ofstream(content_ / "build.json") << R"({"scenes": [{"scene": "scenes/main_menu.json"},
                  {"scene": "scenes/level.json", "map": "levels/west.tmj"}]})";
        world_ = std::make_unique<engine::World>(engine::WorldOptions{content_, data_.path()});
        world_->loadSceneNow(1);
        world_->frame(1.0f / 60.0f);
    }
    engine::Entity& named(const char* name) {
        engine::Entity* e = world_->findByName(name);
        if (!e) throw std::runtime_error(std::string("no entity ") + name);
        return *e;
    }

    support::TempDir scratch_{"hero-start"}, data_{"hero-start-data"};
    const fs::path content_ = scratch_.path() / "content";
    std::unique_ptr<engine::World> world_;
};

TEST_F(HeroStart, TheHeroTheSpawnPointAndTheCameraStartAtTheMapsStart) {
    useMap(true);
    for (const char* name : {"PlayerMovement", "SpawnPoint"}) {
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(named(name).position().x, kStartX);
        EXPECT_NEAR(named(name).position().y, kStartY, 0.05f);
    }
    // The view shows the start, held inside the map's west edge.
    const engine::Vec2 view = named("MainCamera").get<engine::Camera2D>()->viewCentre(16.0f / 9.0f);
    EXPECT_GT(view.x, static_cast<float>(kWest));
    EXPECT_LT(view.x, kStartX + 10.0f);

    // A hero lost far west comes back where the map starts it.
    GameMaster::KillPlayer(*named("PlayerMovement").get<Player>());
    for (int f = 0; f < 150; ++f) world_->frame(1.0f / 60.0f);
    EXPECT_NEAR(named("PlayerMovement").position().x, kStartX, 0.01f);
}

TEST_F(HeroStart, AMapWithoutAStartKeepsTheScenesStart) {
    useMap(false);
    EXPECT_FLOAT_EQ(named("PlayerMovement").position().x, 3.0f);
    EXPECT_FLOAT_EQ(named("SpawnPoint").position().x, 3.0f);
}

}  // namespace
