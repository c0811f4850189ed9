/*
 * Sorts the edges of closed outlines into a uniform grid, so that those near a place can be found
 * without going through them all. build sizes the cells from the shortest edge and the whole
 * extent, then packs the edges of all cells into one array, with cellStart_ marking where each
 * cell's run begins. markSides works on that result, so it has to follow build, which clears any
 * earlier sides.
 */
#include "engine/physics/edge_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Cells at least twice the shortest edge (a tile, for tile ground): a small query
// circle then falls in one or two cells. No more cells than this along a side, whatever
// the edges' sizes.
constexpr float kShortestEdgesPerCell = 2.0f;
constexpr int kMostCellsAlongASide = 256;
}  // namespace

void EdgeGrid::clear() {
    // Low above high makes a box that holds no point.
    low_ = {1.0f, 1.0f};
    high_ = {0.0f, 0.0f};
    columns_ = rows_ = 0;
    lastColumn_ = lastRow_ = 0.0f;
    cellStart_.clear();
    edges_.clear();
    sides_.clear();
}

void EdgeGrid::markSides(const std::function<bool(Vec2)>& inside) {
    sides_.assign(static_cast<std::size_t>(columns_) * rows_, Side::NearEdges);
    const float cellSize = 1.0f / perCell_;
    for (int r = 0; r < rows_; ++r) {
        Side run = Side::NearEdges;  // the side of the run the last cell belongs to
        for (int c = 0; c < columns_; ++c) {
            const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
            // Equal starts mean that no edge is listed in the cell.
            if (cellStart_[cell] != cellStart_[cell + 1]) {
                run = Side::NearEdges;
                continue;
            }
            // No outline passes between neighbouring empty cells, so one test at a cell centre
            // settles the whole run up to the next cell with edges. Each row starts afresh.
            if (run == Side::NearEdges) {
                const Vec2 centre{low_.x + (static_cast<float>(c) + 0.5f) * cellSize,
                                  low_.y + (static_cast<float>(r) + 0.5f) * cellSize};
                run = inside(centre) ? Side::Inside : Side::Outside;
            }
            sides_[cell] = run;
        }
    }
}

void EdgeGrid::build(const std::vector<std::vector<Vec2>>& outlines, float margin) {
    clear();
    std::vector<Edge> edges;
    float shortest = std::numeric_limits<float>::infinity();
    for (std::size_t o = 0; o < outlines.size(); ++o) {
        const auto& points = outlines[o];
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i], b = points[(i + 1) % points.size()];
            Edge e;
            e.min = {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin};
            e.max = {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin};
            e.from = a;
            e.to = b;
            e.outline = static_cast<std::uint32_t>(o);
            e.index = static_cast<std::uint32_t>(i);
            edges.push_back(e);
            shortest = std::min(shortest, std::hypot(b.x - a.x, b.y - a.y));
        }
    }
    // The grid was cleared above, so returning here or below leaves it with no cells.
    if (edges.empty()) return;
    Vec2 low = edges[0].min, high = edges[0].max;
    for (const Edge& e : edges) {
        low = {std::min(low.x, e.min.x), std::min(low.y, e.min.y)};
        high = {std::max(high.x, e.max.x), std::max(high.y, e.max.y)};
    }
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) ||
        !std::isfinite(high.y))
        return;
    const float extent = std::max(high.x - low.x, high.y - low.y);
    low_ = low;
    high_ = high;
    // With a shortest edge of 1 and an extent of 100, cells are 2 wide and the longer side gets
    // 51. The smallest positive float keeps the division below from being by zero when all points
    // coincide.
    const float cellSize =
        std::max({shortest * kShortestEdgesPerCell, extent / kMostCellsAlongASide,
                  std::numeric_limits<float>::min()});
    perCell_ = 1.0f / cellSize;
    auto cellsAcross = [this](float length) {
        // The extra cell takes the far border: a length of exactly 256 cells gives 257.
        return std::clamp(static_cast<int>(length * perCell_) + 1, 1, kMostCellsAlongASide + 1);
    };
    columns_ = cellsAcross(high.x - low.x);
    rows_ = cellsAcross(high.y - low.y);
    lastColumn_ = static_cast<float>(columns_ - 1);
    lastRow_ = static_cast<float>(rows_ - 1);

    // Count, then place: each edge goes in every cell its box meets.
    const std::size_t cells = static_cast<std::size_t>(columns_) * rows_;
    cellStart_.assign(cells + 1, 0);
    auto eachCell = [this](const Edge& e, auto&& f) {
        for (int r = row(e.min.y); r <= row(e.max.y); ++r)
            for (int c = column(e.min.x); c <= column(e.max.x); ++c)
                f(static_cast<std::size_t>(r) * columns_ + c);
    };
    for (const Edge& e : edges) eachCell(e, [this](std::size_t cell) { ++cellStart_[cell + 1]; });
    // Counts were stored one place up, so running sums turn them into starts: 2, 0, 3 becomes 0,
    // 2, 2, 5.
    for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    // An edge is copied into each cell its box meets, so this can exceed the number of edges.
    edges_.resize(cellStart_[cells]);
    // Write positions advance in a copy, because cellStart_ must keep the starts.
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (const Edge& e : edges) eachCell(e, [&](std::size_t cell) { edges_[next[cell]++] = e; });
}

}  // namespace engine
