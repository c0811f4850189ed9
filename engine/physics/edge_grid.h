#pragma once

// The edges of closed outlines filed by the cells of a uniform grid, so that a query
// near one place tests only the few edges passing there. Box2D's broad-phase tree holds
// every edge of a level's ground: walking it for the hero's two small circles each step
// cost more than the rest of the queries together.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine {

class EdgeGrid {
public:
    /// Edge `index` of outline `outline` runs from its point `index`, `from`, to the next,
    /// `to` (the last joins the first); `min` and `max` bound it, widened by the build's
    /// margin.
    struct Edge {
        Vec2 min, max;
        Vec2 from, to;
        std::uint32_t outline = 0, index = 0;
        /// The distance from `point` to the edge.
        float distanceTo(Vec2 point) const {
            const Vec2 along{to.x - from.x, to.y - from.y}, off{point.x - from.x, point.y - from.y};
            const float lengthSquared = along.x * along.x + along.y * along.y;
            const float t =
                lengthSquared > 0.0f
                    ? std::clamp((off.x * along.x + off.y * along.y) / lengthSquared, 0.0f, 1.0f)
                    : 0.0f;
            const float dx = off.x - t * along.x, dy = off.y - t * along.y;
            return std::sqrt(dx * dx + dy * dy);
        }
    };

    /// Files the edges of `outlines` (each closed), each edge's box widened by `margin`.
    void build(const std::vector<std::vector<Vec2>>& outlines, float margin);
    void clear();

    /// Where a point lies: in a cell some edge meets, or in one that none does, all of
    /// which is inside the outlines or outside them.
    enum class Side : std::uint8_t { NearEdges, Inside, Outside };
    /// Asks `inside` at the centre of one cell of each row's runs of cells that no edge
    /// meets: neighbours with no edge between them lie on the same side. Call after
    /// build; sideOf knows only NearEdges until then.
    void markSides(const std::function<bool(Vec2)>& inside);
    Side sideOf(Vec2 point) const {
        // Outside the edges' bounds is outside the outlines (NaN included).
        if (!(point.x >= low_.x && point.y >= low_.y && point.x <= high_.x && point.y <= high_.y))
            return Side::Outside;
        if (sides_.empty()) return Side::NearEdges;
        return sides_[static_cast<std::size_t>(row(point.y)) * columns_ + column(point.x)];
    }

    /// Calls visit(edge) for the edges whose box meets the box from `min` to `max`, some
    /// more than once, until a call returns true; returns whether one did.
    template <class Visit>
    bool any(Vec2 min, Vec2 max, Visit&& visit) const {
        // Written so that a NaN corner finds nothing.
        if (!(max.x >= low_.x && max.y >= low_.y && min.x <= high_.x && min.y <= high_.y))
            return false;
        const int c0 = column(min.x), c1 = column(max.x), r0 = row(min.y), r1 = row(max.y);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
                for (std::uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    const Edge& e = edges_[k];
                    if (e.max.x < min.x || e.max.y < min.y || e.min.x > max.x || e.min.y > max.y)
                        continue;
                    if (visit(e)) return true;
                }
            }
        return false;
    }

private:
    // Clamped to the grid; the clamp comes before the cast, which then only truncates.
    int column(float x) const {
        return static_cast<int>(std::clamp((x - low_.x) * perCell_, 0.0f, lastColumn_));
    }
    int row(float y) const {
        return static_cast<int>(std::clamp((y - low_.y) * perCell_, 0.0f, lastRow_));
    }

    Vec2 low_{1.0f, 1.0f}, high_{0.0f, 0.0f};  ///< of all edge boxes; empty when low > high
    float perCell_ = 1.0f;                     ///< cells per unit
    int columns_ = 0, rows_ = 0;
    float lastColumn_ = 0.0f, lastRow_ = 0.0f;
    std::vector<std::uint32_t> cellStart_;  ///< cell c's edges are edges_[start[c], start[c+1])
    std::vector<Edge> edges_;
    std::vector<Side> sides_;  ///< by cell, once marked
};

}  // namespace engine
