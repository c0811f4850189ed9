#include "engine/physics/tile_ground.h"

#include <algorithm>
#include <cassert>
#include <tuple>
#include <utility>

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

namespace {
// A cell side between a solid cell and a free one, on the lattice of cell corners,
// directed so that the solid cell is on its left.
struct Side {
    int x0, y0, x1, y1;
    int dx() const { return x1 - x0; }
    int dy() const { return y1 - y0; }
};

std::vector<Side> sidesOf(const TileGrid& grid) {
    // Each cell is asked once, into a copy with a free border; its four neighbours are
    // then looked up there.
    const int width = grid.columns + 2;
    std::vector<char> padded(static_cast<std::size_t>(width) * (grid.rows + 2), 0);
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.columns; ++col)
            padded[static_cast<std::size_t>(row + 1) * width + col + 1] = grid.solid(col, row);
    auto solid = [&](int col, int row) {
        return padded[static_cast<std::size_t>(row + 1) * width + col + 1] != 0;
    };
    std::vector<Side> sides;
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.columns; ++col) {
            if (!solid(col, row)) continue;
            if (!solid(col, row - 1)) sides.push_back({col, row, col + 1, row});
            if (!solid(col + 1, row)) sides.push_back({col + 1, row, col + 1, row + 1});
            if (!solid(col, row + 1)) sides.push_back({col + 1, row + 1, col, row + 1});
            if (!solid(col - 1, row)) sides.push_back({col, row + 1, col, row});
        }
    return sides;
}
}  // namespace

std::vector<std::vector<Vec2>> outlineSolidCells(const TileGrid& grid) {
    assert(grid.solid && "a tile grid says which cells are solid");
    const std::vector<Side> sides = sidesOf(grid);
    // The sides by the corner they start at, in side order at each corner: one sorted
    // list rather than a map of lists, as a large map has thousands of corners.
    struct Start {
        int x, y;
        std::size_t side;
    };
    std::vector<Start> startingAt;
    startingAt.reserve(sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i)
        startingAt.push_back({sides[i].x0, sides[i].y0, i});
    const auto corner = [](const Start& a, const Start& b) {
        return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    };
    std::stable_sort(startingAt.begin(), startingAt.end(), corner);
    // Where two sides start at one corner (cells touching only there), the one turning
    // left keeps to the same cell, so each such cell gets an outline of its own.
    auto next = [&](const Side& in) {
        const auto [from, to] =
            std::equal_range(startingAt.begin(), startingAt.end(), Start{in.x1, in.y1, 0}, corner);
        assert(from != to && "every side of an outline has a side after it");
        std::size_t best = from->side;
        for (auto out = from; out != to; ++out)
            if (in.dx() * sides[out->side].dy() - in.dy() * sides[out->side].dx() > 0)
                best = out->side;
        return best;
    };

    std::vector<std::vector<Vec2>> outlines;
    std::vector<bool> used(sides.size(), false);
    for (std::size_t first = 0; first < sides.size(); ++first) {
        if (used[first]) continue;
        std::vector<std::size_t> loop;
        for (std::size_t i = first; !used[i]; i = next(sides[i])) {
            used[i] = true;
            loop.push_back(i);
        }
        // Corners only: a side's start where the direction changes.
        std::vector<Vec2> points;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const Side& before = sides[loop[(k + loop.size() - 1) % loop.size()]];
            const Side& s = sides[loop[k]];
            if (before.dx() == s.dx() && before.dy() == s.dy()) continue;
            points.push_back(
                {grid.origin.x + s.x0 * grid.cellSize.x, grid.origin.y + s.y0 * grid.cellSize.y});
        }
        outlines.push_back(std::move(points));
    }
    return outlines;
}

TileGroundCollider2D& addTileGround(Entity& entity, const TileGrid& grid) {
    auto& ground = entity.add<TileGroundCollider2D>();
    ground.setGround(outlineSolidCells(grid), mergeSolidCells(grid));
    return ground;
}

Entity& buildTileGround(World& world, const TileGrid& grid, int layer) {
    Entity& e = world.createEntity("Ground");
    e.setLayer(layer);
    addTileGround(e, grid);
    return e;
}

}  // namespace engine
