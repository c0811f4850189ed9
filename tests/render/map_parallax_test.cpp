// Parallax factors of a map's tile and image layers as the view moves: a layer follows
// its factor of the view's way from the map's parallax origin, on each axis. (Tiled's
// rasterizer draws every layer at its place, which the map look test compares.)

#include <fstream>

#include "engine/render/camera2d.h"
#include "render_fixture.h"

namespace {

using engine::Color;

const Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

void paintSquare(const std::filesystem::path& file, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

// A 40 x 4 map of 4 px cells (one unit each), its parallax origin at its bottom-left
// corner: a red tile at cell (10, 3) on a layer following half the view's movement, a
// blue picture at cell (10, 0) on an image layer following three quarters.
class MapParallax : public RenderFixture {
protected:
    void SetUp() override {
        paintSquare(content / "red.png", kRed);
        paintSquare(content / "blue.png", kBlue);
        std::vector<int> cells(40 * 4, 0);
        cells[3 * 40 + 10] = 1;
        std::string data;
        for (int c : cells) data += (data.empty() ? "" : ",") + std::to_string(c);
        std::ofstream(content / "map.tmj") << R"({"type": "map", "orientation": "orthogonal",
            "width": 40, "height": 4, "tilewidth": 4, "tileheight": 4, "infinite": false,
            "parallaxoriginx": 0, "parallaxoriginy": 16,
            "tilesets": [{"firstgid": 1, "name": "red", "tilewidth": 4, "tileheight": 4,
                          "tilecount": 1, "columns": 1, "image": "red.png",
                          "imagewidth": 4, "imageheight": 4}],
            "layers": [
              {"id": 1, "name": "Far", "type": "tilelayer", "width": 40, "height": 4,
               "parallaxx": 0.5, "parallaxy": 0.5, "data": [)"
                                           << data << R"(]},
              {"id": 2, "name": "Picture", "type": "imagelayer", "image": "blue.png",
               "offsetx": 40, "offsety": 0, "parallaxx": 0.75, "parallaxy": 0.75}]})";
        std::filesystem::create_directories(content / "scenes");
        std::ofstream(content / "scenes" / "view.json")
            << R"({"entities": [{"name": "Camera", "components": [
                  {"type": "Camera2D", "viewHeight": 4, "boundsFromMap": false}]}]})";
        std::ofstream(content / "build.json")
            << R"({"scenes": [{"scene": "scenes/view.json", "map": "map.tmj"}]})";
        // The world reads the build list when it starts.
        world = std::make_unique<engine::World>(engine::WorldOptions{content, content / "data"});
        world->loadSceneNow(0);
        camera = world->findByName("Camera");
        ASSERT_NE(camera, nullptr);
    }

    engine::Entity* camera = nullptr;
};

TEST_F(MapParallax, LayersFollowTheirShareOfTheViewsWayFromTheOrigin) {
    constexpr float kPixelsPerUnit = 720 / 4.0f;
    struct Layer {
        const char* name;
        float x, y;  // the cell's centre, world units, at its own place
        float factor;
        Color color;
    };
    const Layer layers[] = {{"tile layer", 10.5f, 0.5f, 0.5f, kRed},
                            {"image layer", 10.5f, 3.5f, 0.75f, kBlue}};
    Frame frame(*world, 1280, 720);
    for (const engine::Vec2 view :
         {engine::Vec2{16, 3}, engine::Vec2{17, 3.5f}, engine::Vec2{18, 2.5f}}) {
        camera->setPosition({view.x, view.y, 0});
        frame.draw();
        for (const Layer& l : layers) {
            SCOPED_TRACE(std::string(l.name) + " with the view at " + std::to_string(view.x) +
                         ", " + std::to_string(view.y));
            const float x = l.x + view.x * (1 - l.factor), y = l.y + view.y * (1 - l.factor);
            const int sx = static_cast<int>(640 + (x - view.x) * kPixelsPerUnit);
            const int sy = static_cast<int>(360 - (y - view.y) * kPixelsPerUnit);
            ASSERT_TRUE(sx > 0 && sx < 1280 && sy > 0 && sy < 720) << sx << ", " << sy;
            EXPECT_EQ(frame.at(sx, sy), l.color);
        }
    }
}

}  // namespace
