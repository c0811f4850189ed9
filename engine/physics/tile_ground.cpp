#include "engine/physics/tile_ground.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "engine/entity.h"
#include "engine/world.h"

namespace engine {

namespace {
// Cells [col0, col1) x [row0, row1).
struct CellBox {
    int col0, col1, row0, row1;
};

// The runs of solid cells of one row, as boxes one row high.
std::vector<CellBox> runsOf(const TileGrid& grid, int row) {
    std::vector<CellBox> runs;
    for (int col = 0; col < grid.columns;) {
        if (!grid.solid(col, row)) {
            ++col;
            continue;
        }
        const int start = col;
        while (col < grid.columns && grid.solid(col, row)) ++col;
        runs.push_back({start, col, row, row + 1});
    }
    return runs;
}
}  // namespace

std::vector<GroundRect> mergeSolidCells(const TileGrid& grid) {
    assert(grid.solid && "a tile grid says which cells are solid");
    std::vector<CellBox> done;
    std::vector<CellBox> growing;  // boxes whose top is the row below the current one
    for (int row = 0; row < grid.rows; ++row) {
        std::vector<CellBox> next = runsOf(grid, row);
        for (CellBox& run : next) {
            auto below = std::find_if(growing.begin(), growing.end(), [&](const CellBox& b) {
                return b.col0 == run.col0 && b.col1 == run.col1;
            });
            if (below == growing.end()) continue;
            run.row0 = below->row0;
            growing.erase(below);
        }
        done.insert(done.end(), growing.begin(), growing.end());
        growing = std::move(next);
    }
    done.insert(done.end(), growing.begin(), growing.end());
    std::sort(done.begin(), done.end(), [](const CellBox& a, const CellBox& b) {
        return std::tie(a.row0, a.col0) < std::tie(b.row0, b.col0);
    });

    std::vector<GroundRect> rects;
    rects.reserve(done.size());
    const Vec2 o = grid.origin, s = grid.cellSize;
    for (const CellBox& b : done)
        rects.push_back(
            {{o.x + b.col0 * s.x, o.y + b.row0 * s.y}, {o.x + b.col1 * s.x, o.y + b.row1 * s.y}});
    return rects;
}

TileGroundCollider2D& addTileGround(Entity& entity, const TileGrid& grid) {
    auto& ground = entity.add<TileGroundCollider2D>();
    ground.setRects(mergeSolidCells(grid));
    return ground;
}

Entity& buildTileGround(World& world, const TileGrid& grid, int layer) {
    Entity& e = world.createEntity("Ground");
    e.setLayer(layer);
    addTileGround(e, grid);
    return e;
}

}  // namespace engine
