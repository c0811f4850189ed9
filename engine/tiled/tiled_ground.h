#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/tiled/tiled_map.h"

namespace engine::tiled {

/// The solid cells of a tile layer on a grid with y up: cell (col, row) covers the
/// world box origin + (col, row) * cellSize .. + cellSize, relative to the map's entity.
/// addTileGround (engine/physics/tile_ground.h) makes ground of it.
struct SolidGrid {
    Vec2 origin;  ///< bottom-left corner of cell (0, 0)
    Vec2 cellSize;
    int columns = 0, rows = 0;
    std::vector<bool> solid;  ///< row-major, row 0 at the bottom

    bool at(int col, int row) const {
        return col >= 0 && row >= 0 && col < columns && row < rows &&
               solid[static_cast<std::size_t>(row) * columns + col];
    }
    bool empty() const { return columns == 0 || rows == 0; }
};

/// The grid of a layer's solid cells (TiledMap::isSolid), trimmed to their bounds.
SolidGrid solidCells(const TiledMap& map, const TileLayer& layer);

}  // namespace engine::tiled
