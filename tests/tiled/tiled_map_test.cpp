// The map reader on the small maps of tests/data/tiled: finite and infinite layers,
// the flip flags, embedded and external tilesets, compressed cells, solid cells.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/tiled/tiled_ground.h"
#include "engine/tiled/tiled_map.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::tiled;

const fs::path kData = fs::path(SWORDBOW_TEST_DATA) / "tiled";

const TileLayer& layerNamed(const TiledMap& map, std::string_view name) {
    for (const auto& layer : map.tileLayers)
        if (layer.name == name) return layer;
    ADD_FAILURE() << "no layer " << name;
    return map.tileLayers.front();
}

TEST(TiledMapReader, FiniteLayerKeepsFlipFlagsAndLooksTilesUpWithoutThem) {
    const TiledMap map = loadTiledMap(kData / "small.tmj");
    ASSERT_EQ(map.tileLayers.size(), 2u);
    const TileLayer& back = layerNamed(map, "Back");
    ASSERT_EQ(back.chunks.size(), 1u);
    EXPECT_EQ(back.chunks[0].width, 6);
    EXPECT_EQ(back.chunks[0].height, 4);

    struct Case {
        int cx;
        std::uint32_t flags;
        PixelRect source;
    };
    // Row 1 holds tiles 1-4 of the embedded 2 x 2 sheet, three of them flipped.
    const Case cases[] = {
        {1, 0, {0, 0, 32, 32}},
        {2, kFlipHorizontal, {32, 0, 32, 32}},
        {3, kFlipVertical, {0, 32, 32, 32}},
        {4, kFlipDiagonal, {32, 32, 32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx);
        const std::uint32_t raw = back.chunks[0].at(c.cx, 1);
        EXPECT_EQ(flagsOf(raw), c.flags);
        ASSERT_NE(map.tilesetFor(raw), nullptr);
        EXPECT_EQ(map.tilesetFor(raw)->name, "inline");
        const TileDraw d = map.drawOf(back, c.cx, 1, raw);
        EXPECT_EQ(d.flags, c.flags);
        EXPECT_EQ(d.source, c.source);
        EXPECT_EQ(*d.image, "inline.png");
        // Row 1 of a 4-row map: its bottom is 2 units above the map's bottom.
        EXPECT_EQ(d.min, (engine::Vec2{static_cast<float>(c.cx), 2.0f}));
        EXPECT_EQ(d.size, (engine::Vec2{1.0f, 1.0f}));
    }
}

TEST(TiledMapReader, ExternalTilesetKeepsItsFirstGidAndResolvesItsImageBesideItself) {
    const TiledMap map = loadTiledMap(kData / "small.tmj");
    ASSERT_EQ(map.tilesets.size(), 2u);
    const Tileset& ext = map.tilesets[1];
    EXPECT_EQ(ext.firstGid, 5u);
    EXPECT_EQ(ext.lastGid, 8u);
    EXPECT_EQ(ext.source, kData / "tiles.tsj");
    EXPECT_EQ(ext.image, "tiles.png");
    ASSERT_NE(ext.tile(3), nullptr);
    EXPECT_TRUE(ext.tile(3)->solid);

    // The base64 "Ground" layer uses gids 5 and 6: tiles 0 and 1 of the external sheet.
    const TileLayer& ground = layerNamed(map, "Ground");
    EXPECT_TRUE(ground.collision);
    const TileDraw d = map.drawOf(ground, 5, 2, ground.chunks[0].at(5, 2));
    EXPECT_EQ(*d.image, "tiles.png");
    EXPECT_EQ(d.source, (PixelRect{32, 0, 32, 32}));
    EXPECT_EQ(d.min, (engine::Vec2{5.0f, 1.0f}));
}

TEST(TiledMapReader, InfiniteChunksMayStartAtNegativeCellsAndBeCompressed) {
    const TiledMap map = loadTiledMap(kData / "infinite.tmj");
    ASSERT_TRUE(map.infinite);
    const TileLayer& ground = layerNamed(map, "Ground");  // zlib
    ASSERT_EQ(ground.chunks.size(), 1u);
    EXPECT_EQ(ground.chunks[0].x, -4);
    for (int cx = -4; cx < 0; ++cx) {
        EXPECT_EQ(ground.chunks[0].at(cx, 3), static_cast<std::uint32_t>(cx + 5));
        EXPECT_EQ(ground.chunks[0].at(cx, 2), 0u);
    }
    // Cell (-4, 3) is the bottom row of the nominal 4 x 4 area, 4 cells left of it.
    EXPECT_EQ(map.cellOrigin(ground, -4, 3), (engine::Vec2{-4.0f, 0.0f}));

    const TileLayer& deco = layerNamed(map, "Deco");  // gzip, above the map's top
    ASSERT_EQ(deco.chunks.size(), 1u);
    EXPECT_EQ(deco.chunks[0].cells, (std::vector<std::uint32_t>{1, 2, kFlipHorizontal | 3, 4}));
    EXPECT_EQ(map.cellOrigin(deco, 0, -2), (engine::Vec2{0.0f, 5.0f}));

    const TileLayer& csv = layerNamed(map, "Csv");
    EXPECT_EQ(csv.chunks[0].at(4, 4), kFlipVertical | 1u);
    EXPECT_EQ(gidOf(csv.chunks[0].at(4, 4)), 1u);
}

TEST(TiledMapReader, GroupLayersPassTheirOffsetVisibilityAndOpacityDown) {
    const TiledMap map = loadTiledMap(kData / "infinite.tmj");
    const TileLayer& inner = layerNamed(map, "Inner");
    EXPECT_EQ(inner.offset, (engine::Vec2{48.0f, -32.0f}));  // pixels, Tiled's axes
    EXPECT_FALSE(inner.visible);
    EXPECT_FLOAT_EQ(inner.opacity, 0.25f);
    EXPECT_EQ(inner.order, 3);  // after the three layers before the group
    // Cell (0, 0) is the top row of the 4-row map, moved 1.5 right and 1 up.
    EXPECT_EQ(map.cellOrigin(inner, 0, 0), (engine::Vec2{1.5f, 4.0f}));
}

TEST(TiledMapReader, SolidCellsOfTheGroundLayerFormAGridWithYUp) {
    const TiledMap map = loadTiledMap(kData / "small.tmj");
    const SolidGrid grid = solidCells(map, layerNamed(map, "Ground"));
    ASSERT_EQ(grid.columns, 6);
    ASSERT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.origin, (engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(grid.cellSize, (engine::Vec2{1.0f, 1.0f}));
    for (int col = 0; col < 6; ++col) {
        EXPECT_TRUE(grid.at(col, 0)) << col;
        EXPECT_EQ(grid.at(col, 1), col == 0 || col == 5) << col;
    }
    // Tiles of other layers collide only where their tileset marks them solid.
    EXPECT_TRUE(solidCells(map, layerNamed(map, "Back")).empty());

    const TiledMap infinite = loadTiledMap(kData / "infinite.tmj");
    const SolidGrid far = solidCells(infinite, layerNamed(infinite, "Ground"));
    EXPECT_EQ(far.columns, 4);
    EXPECT_EQ(far.rows, 1);
    EXPECT_EQ(far.origin, (engine::Vec2{-4.0f, 0.0f}));
    // "Deco" is not a collision layer, but gid 4 is the tileset's solid tile 3.
    const SolidGrid deco = solidCells(infinite, layerNamed(infinite, "Deco"));
    EXPECT_EQ(deco.columns, 1);
    EXPECT_EQ(deco.rows, 1);
    EXPECT_EQ(deco.origin, (engine::Vec2{1.0f, 4.0f}));
}

}  // namespace
