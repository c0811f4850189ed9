/*
 * Answers what a raw cell value stands for: its tileset, its image rectangle, whether it is solid
 * or animated, and where it lies in the world. Most queries clear the flags to get a gid, find the
 * tileset by firstGid, and subtract that to get the local id that keys the per-tile data. Both
 * searches are binary, so tilesets must stay sorted by firstGid and tiles by id. Cell positions go
 * through toWorld, which turns Tiled's y-down pixels into y-up units.
 */
#include "engine/tiled/tiled_map.h"

#include <algorithm>
#include <cmath>

#include "engine/tiled/tiled_readers.h"

namespace engine::tiled {

const TileInfo* Tileset::tile(int localId) const {
    // The search stops at the first id not below localId, which may be a later tile when this one
    // has no entry; hence the equality test.
    auto it = std::lower_bound(tiles.begin(), tiles.end(), localId,
                               [](const TileInfo& t, int id) { return t.id < id; });
    return it != tiles.end() && it->id == localId ? &*it : nullptr;
}

// Wraps the time into one loop, then walks the frames, taking off each duration until the rest
// falls inside one. With frames of 100 and 200 ms, 350 wraps to 50 and shows the first; -50 wraps
// to 250 and shows the second. A total of zero shows the first frame, which also avoids a division
// by zero in fmod.
std::uint32_t TileInfo::frameAt(double ms) const {
    long long total = 0;
    for (const AnimationFrame& f : animation) total += f.durationMs;
    if (total <= 0) return animation.front().gid;
    long long into = static_cast<long long>(std::floor(std::fmod(ms, static_cast<double>(total))));
    if (into < 0) into += total;
    for (const AnimationFrame& f : animation) {
        if (into < f.durationMs) return f.gid;
        into -= f.durationMs;
    }
    return animation.back().gid;
}

bool Tileset::contains(int localId) const {
    if (localId < 0) return false;
    // A sheet holds each id below tileCount, with or without a TileInfo; a collection holds just
    // the ids that have an image of their own.
    if (!image.empty()) return localId < tileCount;
    const TileInfo* t = tile(localId);
    return t && !t->image.empty();
}

PixelRect Tileset::sourceRect(int localId) const {
    if (image.empty()) {
        const TileInfo* t = tile(localId);
        return t ? PixelRect{0, 0, t->imageWidth, t->imageHeight} : PixelRect{};
    }
    // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, id 10 is column 2, row 1, so its
    // corner is at (37, 19).
    int col = columns > 0 ? localId % columns : 0;
    int row = columns > 0 ? localId / columns : 0;
    return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth,
            tileHeight};
}

const std::filesystem::path& Tileset::imageOf(int localId) const {
    if (!image.empty()) return image;
    // Static, because the function returns a reference that must outlive the call.
    static const std::filesystem::path kNone;
    const TileInfo* t = tile(localId);
    return t ? t->image : kNone;
}

namespace detail {
const Tileset* findTile(const std::vector<Tileset>& tilesets, std::uint32_t raw) {
    std::uint32_t gid = gidOf(raw);
    if (gid == 0) return nullptr;
    // Finds the first tileset that starts after the gid; the one before it is the sole candidate.
    // With firstGids 1 and 101, gid 100 gives the first set and local id 99. contains() then
    // rejects gids that fall in a gap or past the set's end.
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                               [](std::uint32_t g, const Tileset& t) { return g < t.firstGid; });
    if (it == tilesets.begin()) return nullptr;
    const Tileset& set = *std::prev(it);
    return set.contains(static_cast<int>(gid - set.firstGid)) ? &set : nullptr;
}
}  // namespace detail

const Tileset* TiledMap::tilesetFor(std::uint32_t raw) const {
    return detail::findTile(tilesets, raw);
}

Vec2 TiledMap::toWorld(double px, double py) const {
    double bottom = static_cast<double>(height) * tileHeight;
    return {static_cast<float>(px / pixelsPerUnit),
            static_cast<float>((bottom - py) / pixelsPerUnit)};
}

Vec2 TiledMap::cellSize() const { return {tileWidth / pixelsPerUnit, tileHeight / pixelsPerUnit}; }

Vec2 TiledMap::cellOrigin(const TileLayer& layer, int cx, int cy) const {
    // cy + 1 is the cell's lower edge in Tiled's axes, which becomes the bottom in the world.
    return toWorld(static_cast<double>(cx) * tileWidth + layer.offset.x,
                   static_cast<double>(cy + 1) * tileHeight + layer.offset.y);
}

void TiledMap::area(Vec2& min, Vec2& max) const {
    const Vec2 cell = cellSize();
    double x0 = 0, y0 = 0, x1 = width, y1 = height;  // cells, y up from the bottom row
    if (infinite) {
        for (const auto& layer : tileLayers)
            for (const auto& chunk : layer.chunks) {
                // An empty chunk covers nothing, so its position must not stretch the area.
                if (chunk.width == 0 || chunk.height == 0) continue;
                x0 = std::min<double>(x0, chunk.x);
                x1 = std::max<double>(x1, chunk.x + chunk.width);
                // Flips the chunk's rows: on a map 20 cells high, a chunk at y -16 with 16 rows
                // spans 20 to 36 from the bottom.
                y0 = std::min<double>(y0, height - chunk.y - chunk.height);
                y1 = std::max<double>(y1, height - chunk.y);
            }
    }
    min = {static_cast<float>(x0 * cell.x), static_cast<float>(y0 * cell.y)};
    max = {static_cast<float>(x1 * cell.x), static_cast<float>(y1 * cell.y)};
}

bool TiledMap::isSolid(const TileLayer& layer, std::uint32_t raw) const {
    if (gidOf(raw) == 0) return false;
    // On a collision layer the tile's own "solid" property is not consulted.
    if (layer.collision) return true;
    const Tileset* set = tilesetFor(raw);
    const TileInfo* info = set ? set->tile(static_cast<int>(gidOf(raw) - set->firstGid)) : nullptr;
    return info && info->solid;
}

const TileInfo* TiledMap::animationOf(std::uint32_t raw) const {
    const Tileset* set = tilesetFor(raw);
    const TileInfo* info = set ? set->tile(static_cast<int>(gidOf(raw) - set->firstGid)) : nullptr;
    return info && !info->animation.empty() ? info : nullptr;
}

TileDraw TiledMap::drawOf(const TileLayer& layer, int cx, int cy, std::uint32_t raw) const {
    TileDraw d;
    d.cx = cx;
    d.cy = cy;
    d.min = cellOrigin(layer, cx, cy);
    // Leaves out kRotatedHex, which flagsOf keeps.
    d.flags = flagsOf(raw) & (kFlipHorizontal | kFlipVertical | kFlipDiagonal);
    if (const Tileset* set = tilesetFor(raw)) {
        int local = static_cast<int>(gidOf(raw) - set->firstGid);
        // Points into the map's tileset, so the TileDraw must not outlive the map.
        d.image = &set->imageOf(local);
        d.source = set->sourceRect(local);
        // Sized by the image rectangle, not the cell: a 16 x 32 tile at 16 pixels per unit is 1 x
        // 2 units.
        d.size = {d.source.width / pixelsPerUnit, d.source.height / pixelsPerUnit};
        if (set->animated && animationOf(raw)) d.animated = gidOf(raw);
    }
    return d;
}

std::vector<std::string> imagesOf(const TiledMap& map) {
    std::vector<std::string> images;
    auto add = [&](const std::filesystem::path& image) {
        const std::string path = image.generic_string();
        // The linear search keeps the images in the order first met.
        if (!path.empty() && std::find(images.begin(), images.end(), path) == images.end())
            images.push_back(path);
    };
    for (const auto& set : map.tilesets) {
        add(set.image);
        for (const auto& tile : set.tiles) add(tile.image);
    }
    for (const auto& layer : map.imageLayers) add(layer.image);
    return images;
}

}  // namespace engine::tiled
