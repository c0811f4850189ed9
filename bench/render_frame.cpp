// One rendered frame with SDL's software renderer, drawn offscreen as the console's
// screenshot draws it (1280x720): a level-like scene (a full 100 x 20 tile layer, 30
// sprites in view, a HUD canvas with a panel, labels and six buttons with icons), and
// the shipped level 1 as the game builds it (parallax background, map, hero, HUD,
// menus), also on a 1920x1080 window.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/render/camera2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;
// The worlds, the renderer's content and the generated map's tile sheet all start from this
// folder.
const fs::path kContent = SWORDBOW_CONTENT;

// A software renderer on a 1280x720 surface with the scene renderer's caches.
class Offscreen {
public:
    // Members are built in the order they are declared: the renderer needs the surface, and the
    // scene renderer needs the renderer. Keep that order when adding fields.
    Offscreen(const fs::path& content, int width, int height)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)),
          scene_(renderer_, std::make_shared<const engine::ContentFiles>(content)) {}
    ~Offscreen() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(engine::World& world) {
        scene_.draw(world);
        // SDL may queue draw commands, and nothing is presented here. The flush makes the software
        // renderer do its work inside the measured call.
        SDL_RenderFlush(renderer_);
    }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    engine::SceneRenderer scene_;
};

// Every cell of a 100 x 20 map holds one of the 32 tiles of the shipped tile sheet. The
// map is read from a folder of its own beside a copy of the sheet (a map's references may
// not leave its content folder); its image path, "art/tiles.png", is the shipped one.
std::shared_ptr<engine::tiled::TiledMap> fullMap() {
    const fs::path folder = benchScratch("map");
    fs::create_directories(folder / "art");
    fs::copy_file(kContent / "art" / "tiles.png", folder / "art" / "tiles.png",
                  fs::copy_options::overwrite_existing);
    const fs::path file = folder / "map.tmj";
    std::string data;
    for (int i = 0; i < 100 * 20; ++i) data += (i ? "," : "") + std::to_string(1 + (i * 7) % 32);
    std::ofstream(file) << R"({"type": "map", "orientation": "orthogonal", "width": 100,
        "height": 20, "tilewidth": 32, "tileheight": 32, "infinite": false,
        "tilesets": [{"firstgid": 1, "name": "tiles", "tilewidth": 32, "tileheight": 32,
                      "tilecount": 32, "columns": 8, "image": "art/tiles.png",
                      "imagewidth": 256, "imageheight": 128}],
        "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 100,
                    "height": 20, "x": 0, "y": 0, "visible": true, "opacity": 1,
                    "data": [)"
                        << data << "]}]}";
    auto map = std::make_shared<engine::tiled::TiledMap>(engine::tiled::loadTiledMap(file));
    fs::remove_all(folder);
    return map;
}

// One point serves as both anchors and as the pivot, so an element hangs from the matching point
// of its parent. Offsets from an anchor of 1 are therefore negative to go inwards, as with the -20
// of the button in the HUD's corner.
engine::Entity& uiElement(engine::World& world, engine::Entity& parent, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, const std::string& sprite) {
    auto& e = world.createEntity("Element", &parent);
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.position = position;
    rect.size = size;
    e.add<engine::Image>().sprite = sprite;
    return e;
}

void buildLevelLike(engine::World& world) {
    auto& camera = world.createEntity("Camera");
    camera.setPosition({50, 10, 0});
    camera.add<engine::Camera2D>();

    auto map = fullMap();
    auto& ground = world.createEntity("Ground").add<engine::TileMapLayer>();
    ground.map = map;
    map->forEachTile(map->tileLayers[0],
                     [&](const engine::tiled::TileDraw& d) { ground.cells.push_back(d); });

    for (int i = 0; i < 30; ++i) {
        auto& e = world.createEntity("Zombie");
        // x runs from 38 to 61.2, around the camera's 50, and y cycles through 3, 5, 7, 9 and 11.
        // Every second sprite is mirrored, and the frames cycle from 0 to 3, so the sprites are
        // not all drawn alike.
        e.setPosition({38.0f + i * 0.8f, 3.0f + (i % 5) * 2.0f, 0});
        if (i % 2) e.setLocalScale({-1, 1, 1});
        auto& s = e.add<engine::SpriteRenderer>();
        s.sprite = "art/enemies/zombie.png";
        s.frame = i % 4;
    }

    auto& hud = world.createEntity("Hud");
    hud.add<engine::Canvas>();
    auto& health = uiElement(world, hud, {0, 0}, {20, 20}, {300, 110}, "art/ui/panel.png");
    auto& text = uiElement(world, health, {0.5f, 0.5f}, {0, 0}, {260, 80}, "");
    text.get<engine::Image>()->color = "#00000000";
    auto& label = text.add<engine::Text>();
    label.text = "HEALTH 80\nARROWS 9";
    label.fontSize = 30;
    label.shadowColor = "#000000";
    uiElement(world, hud, {1, 0}, {-20, 20}, {90, 90}, "art/ui/button.png#normal")
        .add<engine::Button>();
    const char* icons[] = {"left", "right", "jump", "sword", "bow"};
    for (int i = 0; i < 5; ++i) {
        const bool left = i < 2;
        // The first two buttons sit at 30 and 190 from the left, the other three at -30, -190 and
        // -350 from the right. A step of 160 with a width of 140 leaves gaps of 20.
        auto& b = uiElement(world, hud, {left ? 0.0f : 1.0f, 1},
                            {left ? 30.0f + i * 160 : -30.0f - (i - 2) * 160, -30}, {140, 140},
                            "art/ui/round.png#normal");
        b.add<engine::Button>();
        // The icon is a child of its button and centred on it, with 22 units to spare on each
        // side.
        uiElement(world, b, {0.5f, 0.5f}, {0, 0}, {96, 96},
                  std::string("art/ui/icons.png#") + icons[i]);
    }
}

void BM_RenderLevelLikeFrame(benchmark::State& state) {
    engine::World world(engine::WorldOptions{kContent, {}});
    buildLevelLike(world);
    // The world advances once, before the timing. The loop then redraws the same state, so the
    // result covers drawing without the world's own update.
    world.frame(1.0f / 60);
    Offscreen out(kContent, 1280, 720);
    out.draw(world);  // load textures and labels once, as the first frame of a level does
    for (auto _ : state) out.draw(world);
}
BENCHMARK(BM_RenderLevelLikeFrame)->Unit(benchmark::kMillisecond);

void BM_RenderShippedLevel1(benchmark::State& state) {
    const fs::path data = benchScratch("render_data");
    {
        engine::World world(engine::WorldOptions{kContent, data});
        world.loadSceneNow(1);
        for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
        Offscreen out(kContent, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        out.draw(world);
        for (auto _ : state) out.draw(world);
    }
    fs::remove_all(data);
}
BENCHMARK(BM_RenderShippedLevel1)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
