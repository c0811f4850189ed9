#include "engine/tiled/tiled_ground.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace engine::tiled {

namespace {
// Calls fn(cx, cy) for every solid cell of the layer, in map cells (Tiled's axes).
// Neighbouring cells mostly hold the same tile, so the last tile's answer is kept.
template <class Fn>
void forEachSolid(const TiledMap& map, const TileLayer& layer, Fn&& fn) {
    std::uint32_t lastRaw = 0;
    bool lastSolid = false;
    for (const auto& chunk : layer.chunks)
        for (int row = 0; row < chunk.height; ++row)
            for (int col = 0; col < chunk.width; ++col) {
                const std::uint32_t raw = chunk.cells[row * chunk.width + col];
                if (raw != lastRaw) {
                    lastRaw = raw;
                    lastSolid = map.isSolid(layer, raw);
                }
                if (lastSolid) fn(chunk.x + col, chunk.y + row);
            }
}
}  // namespace

SolidGrid solidCells(const TiledMap& map, const TileLayer& layer) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    forEachSolid(map, layer, [&](int cx, int cy) {
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    });
    SolidGrid grid;
    grid.cellSize = map.cellSize();
    if (minX > maxX) return grid;
    grid.columns = maxX - minX + 1;
    grid.rows = maxY - minY + 1;
    grid.origin = map.cellOrigin(layer, minX, maxY);  // Tiled's rows grow down
    grid.solid.assign(static_cast<std::size_t>(grid.columns) * grid.rows, false);
    forEachSolid(map, layer, [&](int cx, int cy) {
        grid.solid[static_cast<std::size_t>(maxY - cy) * grid.columns + (cx - minX)] = true;
    });
    return grid;
}

}  // namespace engine::tiled
