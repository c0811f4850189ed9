/*
 * Collects the solid grids of the map's tile layers once, at construction, and answers every later
 * query from that stored list without going back to the world. Each grid keeps its own origin and
 * cell size, so queries convert world coordinates into each layer's columns and rows. A point
 * query is a box query with zero size.
 */
#include "replays/terrain.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/entity.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/world.h"

namespace replays {

Terrain::Terrain(const engine::World& world) {
    const engine::Entity* map = world.findByName("Map");
    if (!map) return;
    for (const engine::Entity* child : map->children()) {
        const auto* drawn = child->get<engine::TileMapLayer>();
        if (!drawn) continue;
        engine::tiled::SolidGrid grid = engine::tiled::solidCells(*drawn->map, drawn->layer());
        if (grid.empty()) continue;
        const engine::Vec3 at = child->position();
        // The braced list is evaluated left to right, so the origin is read before the grid is
        // moved from.
        layers_.push_back({{at.x + grid.origin.x, at.y + grid.origin.y}, std::move(grid)});
    }
}

Terrain::Bounds Terrain::bounds() const {
    // Without this return, the inverted INT_MAX/INT_MIN start values would come out as the bounds.
    if (layers_.empty()) return {};
    Bounds b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Layer& layer : layers_) {
        const engine::Vec2 far{layer.origin.x + layer.grid.columns * layer.grid.cellSize.x,
                               layer.origin.y + layer.grid.rows * layer.grid.cellSize.y};
        b.minX = std::min(b.minX, static_cast<int>(std::floor(layer.origin.x)));
        b.minY = std::min(b.minY, static_cast<int>(std::floor(layer.origin.y)));
        // The far edge is exclusive, hence the minus 1: origin -2.5 with four unit columns ends at
        // 1.5, giving -3 to 1.
        b.maxX = std::max(b.maxX, static_cast<int>(std::ceil(far.x)) - 1);
        b.maxY = std::max(b.maxY, static_cast<int>(std::ceil(far.y)) - 1);
    }
    return b;
}

bool Terrain::solid(int x, int y) const {
    return overlaps({x + 0.5f, y + 0.5f}, {x + 0.5f, y + 0.5f});
}

bool Terrain::overlaps(engine::Vec2 min, engine::Vec2 max) const {
    for (const Layer& layer : layers_) {
        const engine::Vec2 cell = layer.grid.cellSize;
        // Cells the open box reaches into; a box edge on a cell edge leaves that cell out.
        const int col0 = static_cast<int>(std::floor((min.x - layer.origin.x) / cell.x));
        const int col1 = static_cast<int>(std::ceil((max.x - layer.origin.x) / cell.x)) - 1;
        const int row0 = static_cast<int>(std::floor((min.y - layer.origin.y) / cell.y));
        const int row1 = static_cast<int>(std::ceil((max.y - layer.origin.y) / cell.y)) - 1;
        // A zero-size box on a cell edge, say at 2 with unit cells, gives col0 2 and col1 1; the
        // max still tests cell 2.
        for (int row = row0; row <= std::max(row0, row1); ++row)
            for (int col = col0; col <= std::max(col0, col1); ++col)
                if (layer.grid.at(col, row)) return true;
    }
    return false;
}

}  // namespace replays
