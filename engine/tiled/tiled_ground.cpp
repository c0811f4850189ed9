#include "engine/tiled/tiled_ground.h"

#include <algorithm>
#include <climits>

namespace engine::tiled {

SolidGrid solidCells(const TiledMap& map, const TileLayer& layer) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (const auto& chunk : layer.chunks)
        for (int row = 0; row < chunk.height; ++row)
            for (int col = 0; col < chunk.width; ++col)
                if (map.isSolid(layer, chunk.cells[row * chunk.width + col])) {
                    minX = std::min(minX, chunk.x + col);
                    maxX = std::max(maxX, chunk.x + col);
                    minY = std::min(minY, chunk.y + row);
                    maxY = std::max(maxY, chunk.y + row);
                }
    SolidGrid grid;
    grid.cellSize = map.cellSize();
    if (minX > maxX) return grid;
    grid.columns = maxX - minX + 1;
    grid.rows = maxY - minY + 1;
    grid.origin = map.cellOrigin(layer, minX, maxY);  // Tiled's rows grow down
    grid.solid.assign(static_cast<std::size_t>(grid.columns) * grid.rows, false);
    for (const auto& chunk : layer.chunks)
        for (int row = 0; row < chunk.height; ++row)
            for (int col = 0; col < chunk.width; ++col)
                if (map.isSolid(layer, chunk.cells[row * chunk.width + col])) {
                    const int gx = chunk.x + col - minX;
                    const int gy = maxY - (chunk.y + row);
                    grid.solid[static_cast<std::size_t>(gy) * grid.columns + gx] = true;
                }
    return grid;
}

}  // namespace engine::tiled
