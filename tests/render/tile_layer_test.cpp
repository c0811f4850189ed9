// Tile layers of a Tiled map as Tiled shows them: each flip flag, layer order against
// sprites, opacity, tint and hidden layers.

#include <fstream>

#include "engine/render/camera2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tiled/tile_map_layer.h"
#include "render_fixture.h"

namespace {

using engine::Color;
namespace tiled = engine::tiled;

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255};

// One 4 x 4 px tile in quarters: red top-left, green top-right, blue bottom-left,
// yellow bottom-right. A 5 x 1 map of it in each orientation, then a second layer.
class TileLayerTest : public RenderFixture {
protected:
    static constexpr std::uint32_t kH = tiled::kFlipHorizontal, kV = tiled::kFlipVertical,
                                   kD = tiled::kFlipDiagonal;

    void SetUp() override {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        const std::pair<SDL_Rect, Color> quarters[] = {{{0, 0, 2, 2}, kRed},
                                                       {{2, 0, 2, 2}, kGreen},
                                                       {{0, 2, 2, 2}, kBlue},
                                                       {{2, 2, 2, 2}, kYellow}};
        for (const auto& [r, c] : quarters)
            SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
        ASSERT_EQ(IMG_SavePNG(s, (content / "quad.png").string().c_str()), 0);
        SDL_FreeSurface(s);
        const std::uint32_t row[] = {1, 1 | kH, 1 | kV, 1 | kD, 1 | kD | kH};
        std::string data;
        for (std::uint32_t cell : row) data += (data.empty() ? "" : ", ") + std::to_string(cell);
        std::ofstream(content / "map.tmj") << R"({"type": "map", "orientation": "orthogonal",
            "width": 5, "height": 1, "tilewidth": 4, "tileheight": 4, "infinite": false,
            "tilesets": [{"firstgid": 1, "name": "quad", "tilewidth": 4, "tileheight": 4,
                          "tilecount": 1, "columns": 1, "image": "quad.png",
                          "imagewidth": 4, "imageheight": 4}],
            "layers": [
              {"id": 1, "name": "Ground", "type": "tilelayer", "width": 5, "height": 1,
               "x": 0, "y": 0, "visible": true, "opacity": 1, "data": [)"
                                           << data << R"(]},
              {"id": 2, "name": "Front", "type": "tilelayer", "width": 5, "height": 1,
               "x": 0, "y": 0, "visible": true, "opacity": 1, "data": [0, 0, 0, 0, 1]}]})";
        map = std::make_shared<tiled::TiledMap>(tiled::loadTiledMap(content / "map.tmj"));
        // 4 units tall on 720 px: 180 px per unit, a quarter tile 90 px. The 5 x 1 map is
        // narrower than the view, so the camera centres on it: x 2.5, y 0.5.
        world->createEntity("Camera").add<engine::Camera2D>().viewHeight = 4;
        ground = &addLayer(0, -50);
    }

    engine::TileMapLayer& addLayer(std::size_t index, int order) {
        auto& e = world->createEntity(map->tileLayers[index].name);
        auto& layer = e.add<engine::TileMapLayer>();
        layer.map = map;
        layer.layerIndex = index;
        map->forEachTile(map->tileLayers[index],
                         [&](const tiled::TileDraw& d) { layer.cells.push_back(d); });
        layer.sortingOrder = order;
        return layer;
    }

    /// The colour at the centre of quarter (qx, qy) of tile `column` (qy 0: top).
    Color quarter(const Frame& f, int column, int qx, int qy) const {
        const int left = 640 + static_cast<int>((column - 2.5f) * 180);
        return f.at(left + 45 + 90 * qx, 270 + 45 + 90 * qy);
    }

    std::shared_ptr<tiled::TiledMap> map;
    engine::TileMapLayer* ground = nullptr;
};

TEST_F(TileLayerTest, EveryFlipFlagTurnsTheTileAsTiledShowsIt) {
    Frame frame(*world, 1280, 720);
    frame.draw();
    struct Case {
        int column;
        Color topLeft, topRight, bottomLeft, bottomRight;
        const char* why;
    };
    for (const Case& c : {
             Case{0, kRed, kGreen, kBlue, kYellow, "as drawn"},
             Case{1, kGreen, kRed, kYellow, kBlue, "horizontal flip"},
             Case{2, kBlue, kYellow, kRed, kGreen, "vertical flip"},
             Case{3, kRed, kBlue, kGreen, kYellow, "diagonal flip (x and y swapped)"},
             Case{4, kBlue, kRed, kYellow, kGreen,
                  "diagonal + horizontal: a quarter turn clockwise"},
         }) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(quarter(frame, c.column, 0, 0), c.topLeft);
        EXPECT_EQ(quarter(frame, c.column, 1, 0), c.topRight);
        EXPECT_EQ(quarter(frame, c.column, 0, 1), c.bottomLeft);
        EXPECT_EQ(quarter(frame, c.column, 1, 1), c.bottomRight);
    }
}

TEST_F(TileLayerTest, LayersSortAmongSpritesAndShowTheirOpacity) {
    engine::TileMapLayer& front = addLayer(1, 10);
    for (float x : {0.5f, 4.5f}) {  // a white box over the first and the last tile
        auto& box = world->createEntity("Box");
        box.setPosition({x, 0.5f, 0});
        box.add<engine::SpriteRenderer>().size = {0.5f, 0.5f};
    }
    Frame frame(*world, 1280, 720);
    frame.draw();
    const int first = 640 - 2 * 180, last = 640 + 2 * 180;  // the two tiles' centres
    EXPECT_EQ(frame.at(first, 360), (Color{255, 255, 255, 255})) << "a sprite over the ground";
    EXPECT_NE(frame.at(last, 360), (Color{255, 255, 255, 255}))
        << "the front layer over the sprite";

    front.opacity = 0.5f;
    ground->visible = false;
    frame.draw();
    const Color blended = frame.at(last - 30, 360 - 20);  // front's red quarter over the box
    EXPECT_NEAR(blended.r, 255, 2);
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NE(quarter(frame, 1, 0, 0), kGreen) << "a hidden layer is not drawn";
}

TEST_F(TileLayerTest, ATintMultipliesEveryTileAsTiledTintsALayer) {
    ground->tint = 0xFF00FF00u;  // green: red goes black, yellow turns green
    Frame frame(*world, 1280, 720);
    frame.draw();
    EXPECT_EQ(quarter(frame, 0, 0, 0), (Color{0, 0, 0, 255}));
    EXPECT_EQ(quarter(frame, 0, 1, 0), kGreen);
    EXPECT_EQ(quarter(frame, 0, 1, 1), kGreen);
}

TEST_F(TileLayerTest, BelowTheMapTheBottomRowGoesOnDarkAndEmptyCellsStayOpen) {
    const Color kBelowMap{26, 20, 18, 255};
    // The map's one row is its bottom row; the view shows 1.5 units under it.
    addLayer(1, 10);
    Frame frame(*world, 1280, 720);
    frame.draw();
    const int under = 600, firstColumn = 640 - 2 * 180;
    const Color clear = frame.at(60, under);  // left of the map: nothing drawn
    EXPECT_NE(clear, kBelowMap);
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(frame.at(firstColumn + column * 180, under), kBelowMap) << column;
    EXPECT_EQ(quarter(frame, 0, 0, 1), kBlue) << "the tile itself keeps its look";

    // The front layer alone has one cell: under its empty cells the view stays open.
    ground->visible = false;
    frame.draw();
    EXPECT_EQ(frame.at(firstColumn, under), clear);
    EXPECT_EQ(frame.at(firstColumn + 4 * 180, under), kBelowMap);
}

}  // namespace
