/*
 * Compares two read maps part by part and writes a built world out as text, so that two builds can
 * be compared as strings. expectSameMap checks the map's own values, then pairs tilesets and
 * layers by index and hands each pair to a helper, which reports differences under the name of the
 * part it is in. Lengths are asserted before two lists are walked together; a failed assertion
 * leaves only its own function, so the caller goes on. Property order, tile numbering and chunks
 * may differ between equal maps, so these are brought to a common form first. The second map is
 * the one Tiled saved: its tile counts may be larger, not smaller.
 */
#include "tiled/map_compare.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/reflect.h"
#include "engine/world.h"

namespace tiled_test {

namespace {

using namespace engine::tiled;

// Gives every kind of value one printable form. A whole number 1 and the text "1" print alike, so
// callers compare the types as well. Fractions print with the stream's usual six digits, so
// 0.1234567 and 0.1234568 count as equal.
std::string valueText(const Property& p) {
    return std::visit(
        [](const auto& v) {
            std::ostringstream out;
            out << v;
            return out.str();
        },
        p.value);
}

// Tiled sorts properties by name when it saves; their order means nothing.
Properties byName(Properties list) {
    // The list is a copy, so the map keeps its own order. A stable sort leaves properties of the
    // same name in the order they were read.
    std::stable_sort(list.begin(), list.end(),
                     [](const Property& x, const Property& y) { return x.name < y.name; });
    return list;
}

void expectSameProperties(const Properties& unsortedA, const Properties& unsortedB,
                          const std::string& where) {
    const Properties a = byName(unsortedA), b = byName(unsortedB);
    // Stops before the loop, which uses one index for both lists.
    ASSERT_EQ(a.size(), b.size()) << where << " properties";
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].name, b[i].name) << where;
        EXPECT_EQ(a[i].type, b[i].type) << where << " property " << a[i].name;
        EXPECT_EQ(valueText(a[i]), valueText(b[i])) << where << " property " << a[i].name;
    }
}

// Tiles are paired by their place in the list, not looked up by id, so both readers must list them
// in the same order.
void expectSameTiles(const std::vector<TileInfo>& a, const std::vector<TileInfo>& b,
                     const std::string& where) {
    ASSERT_EQ(a.size(), b.size()) << where << " tiles";
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string at = where + " tile " + std::to_string(a[i].id);
        EXPECT_EQ(a[i].id, b[i].id) << at;
        EXPECT_EQ(a[i].type, b[i].type) << at;
        EXPECT_EQ(a[i].solid, b[i].solid) << at;
        EXPECT_EQ(a[i].image, b[i].image) << at;
        EXPECT_EQ(a[i].imageWidth, b[i].imageWidth) << at;
        EXPECT_EQ(a[i].imageHeight, b[i].imageHeight) << at;
        ASSERT_EQ(a[i].animation.size(), b[i].animation.size()) << at << " animation";
        for (std::size_t f = 0; f < a[i].animation.size(); ++f) {
            EXPECT_EQ(a[i].animation[f].tileId, b[i].animation[f].tileId) << at << " frame " << f;
            EXPECT_EQ(a[i].animation[f].durationMs, b[i].animation[f].durationMs)
                << at << " frame " << f;
        }
        expectSameProperties(a[i].properties, b[i].properties, at);
    }
}

void expectSameTileset(const Tileset& a, const Tileset& b) {
    const std::string at = "tileset \"" + a.name + "\"";
    // The two forms differ in extension, tiles.tsj against tiles.tsx, so only the stem "tiles" is
    // compared.
    EXPECT_EQ(a.source.stem(), b.source.stem()) << at;
    EXPECT_EQ(a.name, b.name) << at;
    EXPECT_EQ(a.tileWidth, b.tileWidth) << at;
    EXPECT_EQ(a.tileHeight, b.tileHeight) << at;
    // Tiled counts a sheet's tiles from its image when it saves: a hand-made count that
    // leaves the last row's tiles out grows, and no tile the map uses changes.
    EXPECT_GE(b.tileCount, a.tileCount) << at;
    EXPECT_EQ(a.columns, b.columns) << at;
    EXPECT_EQ(a.margin, b.margin) << at;
    EXPECT_EQ(a.spacing, b.spacing) << at;
    EXPECT_EQ(a.image, b.image) << at;
    EXPECT_EQ(a.imageWidth, b.imageWidth) << at;
    EXPECT_EQ(a.imageHeight, b.imageHeight) << at;
    expectSameProperties(a.properties, b.properties, at);
    expectSameTiles(a.tiles, b.tiles, at);
}

// Tiled numbers the tilesets afresh when it saves, so a cell or tile object is compared
// by the tile it shows: its tileset, its id there and its flips.
std::string tileOf(const TiledMap& map, std::uint32_t raw) {
    const Tileset* set = map.tilesetFor(raw);
    // A number in no tileset, such as the 0 of an empty cell or of an object without a tile,
    // stands for itself.
    if (!set) return std::to_string(raw);
    // With firstGid 5 in a tileset "ground", the raw number 0x80000006 has id 6 and the horizontal
    // flip in its top bit: 6 - 5 = 1 and 0x80000000 >> 28 = 8 give "ground:1/8".
    return set->name + ":" + std::to_string(gidOf(raw) - set->firstGid) + "/" +
           std::to_string(flagsOf(raw) >> 28);
}

// The non-empty cells of a layer by map cell: Tiled may cut an infinite map into other
// chunks when it saves, which changes nothing drawn.
std::map<std::pair<int, int>, std::string> cellsOf(const TiledMap& map, const TileLayer& layer) {
    std::map<std::pair<int, int>, std::string> cells;
    // A chunk lists its cells row by row. In a chunk at (16, 0) that is 16 wide, cell 35 lies at x
    // 16 + 35 % 16 = 19 and y 0 + 35 / 16 = 2.
    for (const auto& chunk : layer.chunks)
        for (std::size_t i = 0; i < chunk.cells.size(); ++i)
            if (chunk.cells[i])
                cells[{chunk.x + static_cast<int>(i) % chunk.width,
                       chunk.y + static_cast<int>(i) / chunk.width}] = tileOf(map, chunk.cells[i]);
    return cells;
}

void expectSameCells(const TiledMap& ma, const TileLayer& a, const TiledMap& mb, const TileLayer& b,
                     const std::string& where) {
    const auto ca = cellsOf(ma, a), cb = cellsOf(mb, b);
    // The loop below walks only the first layer's cells; a cell filled in the second layer alone
    // is caught by this count.
    EXPECT_EQ(ca.size(), cb.size()) << where << " filled cells";
    for (const auto& [cell, tile] : ca) {
        const auto it = cb.find(cell);
        const std::string other = it == cb.end() ? "nothing" : it->second;
        if (other != tile) {
            ADD_FAILURE() << where << " cell (" << cell.first << ", " << cell.second
                          << "): " << tile << " against " << other;
            return;  // one is enough to see the fault
        }
    }
}

// What tile, object and image layers all carry. It is a template because it needs only that both
// layers have these members.
template <class Layer>
void expectSameLayerCommon(const Layer& a, const Layer& b, const std::string& at) {
    EXPECT_EQ(a.id, b.id) << at;
    EXPECT_EQ(a.name, b.name) << at;
    EXPECT_EQ(a.order, b.order) << at;
    EXPECT_EQ(a.visible, b.visible) << at;
    EXPECT_EQ(a.offset.x, b.offset.x) << at;
    EXPECT_EQ(a.offset.y, b.offset.y) << at;
    expectSameProperties(a.properties, b.properties, at);
}

// What the drawn layers have alike (object layers are not drawn as layers).
template <class Layer>
void expectSameLook(const Layer& a, const Layer& b, const std::string& at) {
    EXPECT_EQ(a.opacity, b.opacity) << at;
    EXPECT_EQ(a.tint, b.tint) << at;
    EXPECT_EQ(a.parallax.x, b.parallax.x) << at;
    EXPECT_EQ(a.parallax.y, b.parallax.y) << at;
}

void expectSameImageLayer(const ImageLayer& a, const ImageLayer& b) {
    const std::string at = "image layer \"" + a.name + "\"";
    expectSameLayerCommon(a, b, at);
    expectSameLook(a, b, at);
    EXPECT_EQ(a.image, b.image) << at;
    EXPECT_EQ(a.imageWidth, b.imageWidth) << at;
    EXPECT_EQ(a.imageHeight, b.imageHeight) << at;
    EXPECT_EQ(a.repeatX, b.repeatX) << at;
    EXPECT_EQ(a.repeatY, b.repeatY) << at;
}

void expectSameTileLayer(const TiledMap& ma, const TileLayer& a, const TiledMap& mb,
                         const TileLayer& b) {
    const std::string at = "tile layer \"" + a.name + "\"";
    expectSameLayerCommon(a, b, at);
    expectSameLook(a, b, at);
    EXPECT_EQ(a.collision, b.collision) << at;
    expectSameCells(ma, a, mb, b, at);
}

// Each object is read against its own map, because the same tile can have another number in either
// one.
void expectSameObject(const TiledMap& ma, const MapObject& a, const TiledMap& mb,
                      const MapObject& b) {
    const std::string at = "object " + std::to_string(a.id) + " \"" + a.name + "\"";
    EXPECT_EQ(a.id, b.id) << at;
    EXPECT_EQ(a.name, b.name) << at;
    EXPECT_EQ(a.type, b.type) << at;
    EXPECT_EQ(a.shape, b.shape) << at;
    // Positions and sizes are compared exactly, without a tolerance: both forms must read to the
    // same number.
    EXPECT_EQ(a.x, b.x) << at;
    EXPECT_EQ(a.y, b.y) << at;
    EXPECT_EQ(a.width, b.width) << at;
    EXPECT_EQ(a.height, b.height) << at;
    EXPECT_EQ(a.rotation, b.rotation) << at;
    EXPECT_EQ(a.visible, b.visible) << at;
    // An object that shows no tile has gid 0 and gives "0" on both sides.
    EXPECT_EQ(tileOf(ma, a.gid), tileOf(mb, b.gid)) << at;
    EXPECT_EQ(a.layerName, b.layerName) << at;
    // The points are compared in order, so the same outline begun at another corner counts as
    // different.
    ASSERT_EQ(a.points.size(), b.points.size()) << at;
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        EXPECT_EQ(a.points[i].x, b.points[i].x) << at << " point " << i;
        EXPECT_EQ(a.points[i].y, b.points[i].y) << at << " point " << i;
    }
    expectSameProperties(a.properties, b.properties, at);
}

void expectSameObjectLayer(const TiledMap& ma, const ObjectLayer& a, const TiledMap& mb,
                           const ObjectLayer& b) {
    const std::string at = "object layer \"" + a.name + "\"";
    expectSameLayerCommon(a, b, at);
    // Objects are paired by index, so their order within the layer has to match too.
    ASSERT_EQ(a.objects.size(), b.objects.size()) << at;
    for (std::size_t i = 0; i < a.objects.size(); ++i)
        expectSameObject(ma, a.objects[i], mb, b.objects[i]);
}

}  // namespace

void expectSameMap(const TiledMap& a, const TiledMap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.tileWidth, b.tileWidth);
    EXPECT_EQ(a.tileHeight, b.tileHeight);
    EXPECT_EQ(a.infinite, b.infinite);
    EXPECT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    expectSameProperties(a.properties, b.properties, "map");
    EXPECT_EQ(a.undrawn, b.undrawn);
    EXPECT_EQ(a.backgroundColor, b.backgroundColor);
    EXPECT_EQ(a.parallaxOrigin.x, b.parallaxOrigin.x);
    EXPECT_EQ(a.parallaxOrigin.y, b.parallaxOrigin.y);
    // A different number of tilesets ends the comparison here, before any layer is looked at.
    ASSERT_EQ(a.tilesets.size(), b.tilesets.size());
    for (std::size_t i = 0; i < a.tilesets.size(); ++i)
        expectSameTileset(a.tilesets[i], b.tilesets[i]);
    ASSERT_EQ(a.tileLayers.size(), b.tileLayers.size());
    // The layers go along with their maps, whose tilesets are needed to tell which tile a cell
    // shows.
    for (std::size_t i = 0; i < a.tileLayers.size(); ++i)
        expectSameTileLayer(a, a.tileLayers[i], b, b.tileLayers[i]);
    ASSERT_EQ(a.objectLayers.size(), b.objectLayers.size());
    for (std::size_t i = 0; i < a.objectLayers.size(); ++i)
        expectSameObjectLayer(a, a.objectLayers[i], b, b.objectLayers[i]);
    ASSERT_EQ(a.imageLayers.size(), b.imageLayers.size());
    for (std::size_t i = 0; i < a.imageLayers.size(); ++i)
        expectSameImageLayer(a.imageLayers[i], b.imageLayers[i]);
}

// One line for each entity and, indented below it, one for each of its components. Entities and
// components come in the world's own order, so two builds give equal text only if they were also
// made in the same order.
std::string describeWorld(const engine::World& world) {
    std::ostringstream out;
    for (const auto& e : world.entities()) {
        // Entities on their way out may still be in the list, but are no part of what was built.
        if (e->removed() || e->markedForRemoval()) continue;
        std::string path = e->name();
        // Walks up to the root, putting each parent's name in front: Ground below Map becomes
        // "Map/Ground". This tells apart entities that share a name under different parents.
        for (const engine::Entity* p = e->parent(); p; p = p->parent())
            path = p->name() + "/" + path;
        const engine::Vec3 at = e->position();
        out << path << " @" << at.x << "," << at.y << "," << at.z << " layer " << e->layer()
            << " tag " << e->tag() << "\n";
        for (const auto& c : e->components()) {
            const engine::ClassInfo& info = c->classInfo();
            out << "  " << info.name;
            // The fields come from the component's class information, so a field added there is
            // compared without a change here.
            for (const auto& field : info.fields)
                out << " " << field.name << "=" << engine::formatValue(field.get(*c));
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace tiled_test
