/*
 * Reads a tileset, embedded in the map or in a file of its own, into a Tileset with its tiles,
 * animations and gid range. readTileset takes firstgid from the map's entry, then hands the body
 * to readTilesetBody with the scope of the file that holds it. The body is read in a set order:
 * sheet fields first, because readTile checks ids against them, then the tiles, then animations in
 * a second pass. The gid range comes last, as it depends on the sorted tiles.
 */
#include <algorithm>
#include <cstdint>

#include "engine/tiled/tiled_readers.h"

namespace engine::tiled::detail {

namespace {

// Tile ids run from 0 to 16777215. Added to the largest 28-bit firstgid they still fit in 32 bits,
// so the gid sums below do not wrap.
constexpr std::int64_t kMaxTiles = 1 << 24;
constexpr std::int64_t kMaxDurationMs = 1 << 30;

TileInfo readTile(const JsonAt& node, const Tileset& set, const FileScope& scope) {
    node.expectObject();
    TileInfo tile;
    tile.id = static_cast<int>(node["id"].integer(0, kMaxTiles - 1));
    // Applies to a sheet only. An image collection may have gaps, so its ids can exceed its tile
    // count.
    if (!set.image.empty() && tile.id >= set.tileCount)
        node["id"].fail("tile " + std::to_string(tile.id) + " is outside the tileset (" +
                        std::to_string(set.tileCount) + " tiles)");
    // "type" wins when both keys are present; "class" is the fallback.
    tile.type = node.stringOr("type", node.stringOr("class", ""));
    tile.properties = readProperties(node, scope);
    if (const Property* solid = findProperty(tile.properties, "solid")) {
        // Must come before the std::get below, which throws a variant error without any file
        // position when the value is not a bool.
        if (solid->type != Property::Type::Bool)
            node["properties"].fail("property \"solid\" must be a bool");
        tile.solid = std::get<bool>(solid->value);
    }
    if (auto image = node.find("image")) {
        tile.image = scope.resolve(*image);
        // If either size key is there, both are read from the JSON and the image file is not
        // opened.
        if (node.has("imagewidth") || node.has("imageheight")) {
            tile.imageWidth = static_cast<int>(node["imagewidth"].integer(1, kMaxPixels));
            tile.imageHeight = static_cast<int>(node["imageheight"].integer(1, kMaxPixels));
        } else {
            // Tiled leaves the size out when the map it came from did: the image says it.
            const ImageSize size = scope.imageSize(*image, tile.image.generic_string());
            tile.imageWidth = static_cast<int>(size.width);
            tile.imageHeight = static_cast<int>(size.height);
        }
    }
    return tile;
}

// A tile's animation frames, once every tile of the set is read (a frame may show any).
std::vector<AnimationFrame> readAnimation(const JsonAt& list, const Tileset& set) {
    std::vector<AnimationFrame> frames;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonAt frame = list[i];
        frame.expectObject();
        AnimationFrame f;
        f.tileId = static_cast<int>(frame["tileid"].integer(0, kMaxTiles - 1));
        // A frame may name a tile that stands later in the file, which is why this runs only after
        // the tile list is complete.
        if (!set.contains(f.tileId))
            frame["tileid"].fail("tile " + std::to_string(f.tileId) + " is not in the tileset");
        f.gid = set.firstGid + static_cast<std::uint32_t>(f.tileId);
        f.durationMs = static_cast<int>(frame["duration"].integer(0, kMaxDurationMs));
        frames.push_back(f);
    }
    return frames;
}

// The body of a tileset, embedded in a map or alone in a .tsj; image paths are
// relative to the file that holds it.
void readTilesetBody(const JsonAt& node, const FileScope& scope, Tileset& set) {
    node.expectObject();
    // The key is optional, but a file that declares another type, such as a map, is turned away
    // here.
    if (auto type = node.find("type"); type && type->string() != "tileset")
        type->fail("expected a tileset, found type \"" + type->string() + "\"");
    set.name = node.stringOr("name", "");
    set.tileWidth = static_cast<int>(node["tilewidth"].integer(1, kMaxPixels));
    set.tileHeight = static_cast<int>(node["tileheight"].integer(1, kMaxPixels));
    set.tileCount = static_cast<int>(node["tilecount"].integer(0, kMaxTiles));
    set.columns = static_cast<int>(node["columns"].integer(0, kMaxTiles));
    set.margin = static_cast<int>(node.integerOr("margin", 0, 0, kMaxPixels));
    set.spacing = static_cast<int>(node.integerOr("spacing", 0, 0, kMaxPixels));
    set.properties = readProperties(node, scope);
    // Must be set before the tiles are read: readTile tells a sheet from an image collection by
    // whether this path is empty.
    if (auto image = node.find("image")) {
        set.image = scope.resolve(*image);
        set.imageWidth = static_cast<int>(node["imagewidth"].integer(1, kMaxPixels));
        set.imageHeight = static_cast<int>(node["imageheight"].integer(1, kMaxPixels));
        // Zero columns are accepted for an image collection or an empty sheet, but a sheet with
        // tiles needs them to find a tile's row.
        if (set.tileCount > 0 && set.columns == 0)
            node["columns"].fail("a tile sheet needs columns > 0");
    }
    if (auto tiles = node.find("tiles")) {
        for (std::size_t i = 0; i < tiles->size(); ++i)
            set.tiles.push_back(readTile((*tiles)[i], set, scope));
        // Sorted by id so that back() is the highest id when the span is worked out below.
        std::sort(set.tiles.begin(), set.tiles.end(),
                  [](const TileInfo& a, const TileInfo& b) { return a.id < b.id; });
    }
    if (node.has("transparentcolor")) set.undrawn.push_back("transparent colours");
    // An offset of 0, 0 changes nothing, so it is not listed.
    if (auto offset = node.find("tileoffset");
        offset && (offset->numberOr("x", 0) != 0 || offset->numberOr("y", 0) != 0))
        set.undrawn.push_back("tile offsets");
    if (auto tiles = node.find("tiles"))
        for (std::size_t i = 0; i < tiles->size(); ++i)
            if (auto animation = (*tiles)[i].find("animation")) {
                // The sort above broke the match between array index and set.tiles, so the tile is
                // found again by its id. The search always succeeds, since the first pass added a
                // tile for each entry.
                const int id = static_cast<int>((*tiles)[i]["id"].integer(0, kMaxTiles - 1));
                const auto tile = std::find_if(set.tiles.begin(), set.tiles.end(),
                                               [&](const TileInfo& t) { return t.id == id; });
                tile->animation = readAnimation(*animation, set);
                set.animated = set.animated || !tile->animation.empty();
            }
    // A sheet covers tileCount ids; an image collection the ids it lists (with gaps).
    std::uint32_t span =
        set.image.empty()
            ? (set.tiles.empty() ? 0u : static_cast<std::uint32_t>(set.tiles.back().id) + 1)
            : static_cast<std::uint32_t>(set.tileCount);
    // The last gid is inclusive. With firstGid 101, a sheet of 20 tiles ends at 120, and a
    // collection whose highest id is 7 has span 8 and ends at 108. An empty set ends at firstGid -
    // 1, a range that holds nothing.
    set.lastGid = set.firstGid + span - 1;
}

}  // namespace

Tileset readTileset(const JsonAt& entry, const FileScope& scope) {
    entry.expectObject();
    Tileset set;
    // Gids are 28 bits once the flags are cleared.
    set.firstGid = static_cast<std::uint32_t>(entry["firstgid"].integer(1, gidOf(0xFFFFFFFFu)));
    auto source = entry.find("source");
    // An embedded set leaves `source` empty, and the template reader relies on that to skip it.
    if (!source) {
        readTilesetBody(entry, scope, set);
        return set;
    }
    const std::string path = scope.resolve(*source);
    if (!scope.isFile(path))
        source->fail("unknown tileset \"" + source->string() + "\" (no such file)");
    // Stored as a label because templates find their tileset by comparing this path with a label
    // of their own.
    set.source = scope.label(path);
    const MapDocument doc = scope.read(path);
    // The scope moves to the tileset file's folder, so its images and file properties resolve from
    // there and not from the map.
    readTilesetBody(JsonAt(set.source, doc.json, doc.places.get()), scope.of(path), set);
    return set;
}

}  // namespace engine::tiled::detail
