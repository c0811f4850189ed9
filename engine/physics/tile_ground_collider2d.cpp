#include "engine/physics/tile_ground_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/shape_limits.h"

namespace engine {

SB_REGISTER(TileGroundCollider2D)

void TileGroundCollider2D::describe(Reflect<TileGroundCollider2D>& r) { describeCommon(r); }

void TileGroundCollider2D::setGround(std::vector<std::vector<Vec2>> outlines,
                                     std::vector<GroundRect> solid) {
    outlines_ = std::move(outlines);
    solid_ = std::move(solid);
    shapeChanged_ = true;
    applyChanges();
}

void TileGroundCollider2D::makeShapes(const ColliderPlacement& where,
                                      std::vector<std::unique_ptr<b2Shape>>& out) {
    shapeChanged_ = false;
    placedSolid_.clear();
    placedEdges_.clear();
    std::vector<std::vector<Vec2>> placedOutlines;
    // A mirrored scale reverses the winding; the solid side must stay on the left.
    const bool mirrored = (where.scale.x < 0.0f) != (where.scale.y < 0.0f);
    for (const auto& outline : outlines_) {
        std::vector<b2Vec2> v;
        v.reserve(outline.size());
        for (const Vec2& p : outline) v.push_back(toB2(shapePoint(where, p)));
        if (mirrored) std::reverse(v.begin(), v.end());
        for (std::size_t i = 0; i < v.size(); ++i) {
            const b2Vec2 next = v[(i + 1) % v.size()];
            if (v.size() < 3 || !std::isfinite(v[i].x) || !std::isfinite(v[i].y) ||
                b2DistanceSquared(v[i], next) <= kMinHalfExtent * kMinHalfExtent) {
                logShapeFault(*this, "its tiles are too small or not finite at this scale");
                out.clear();
                placedSolid_.clear();
                return;
            }
        }
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateLoop(v.data(), static_cast<int32>(v.size()));
        out.push_back(std::move(chain));
        placedOutlines.emplace_back();
        for (const b2Vec2& p : v) placedOutlines.back().push_back(toVec2(p));
    }
    // A chain's edges have Box2D's polygon skin around them.
    placedEdges_.build(placedOutlines, b2_polygonRadius);
    for (const GroundRect& r : solid_) {
        const Vec2 a = shapePoint(where, r.min), b = shapePoint(where, r.max);
        placedSolid_.push_back(
            {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    std::sort(placedSolid_.begin(), placedSolid_.end(),
              [](const GroundRect& l, const GroundRect& r) { return l.min.y < r.min.y; });
    tallestSolid_ = 0.0f;
    for (const GroundRect& r : placedSolid_)
        tallestSolid_ = std::max(tallestSolid_, r.max.y - r.min.y);
    placedEdges_.markSides([this](Vec2 p) { return solidAt(p); });
}

bool TileGroundCollider2D::meets(const CircleQuery& query) const {
    const Vec2 at = inBodyFrame(toVec2(query.at.p));
    const float radius = query.circle.m_radius;
    const float reach = radius + b2_linearSlop;
    // Box2D's exact test (the distance to the edge, less the circle's radius and the
    // edge's skin, below a millionth) is costly. Where the distance is clearly short of
    // or clearly past that, it would only say the same; rounding here and there is far
    // below the doubt allowed.
    const float touching = radius + b2_polygonRadius;
    const float doubt = 1e-3f + 1e-5f * (std::fabs(at.x) + std::fabs(at.y));
    return placedEdges_.any({at.x - reach, at.y - reach}, {at.x + reach, at.y + reach},
                            [&](const EdgeGrid::Edge& e) {
                                const float d = e.distanceTo(at);
                                if (d < touching - doubt) return true;
                                if (d > touching + doubt) return false;
                                // Outline k is fixture k, edge i of it the chain's child i.
                                return childMeets(query, e.outline, static_cast<int>(e.index));
                            });
}

bool TileGroundCollider2D::interiorContains(Vec2 point) const {
    // Away from the outlines the edge grid knows the side; near them the boxes tell.
    switch (placedEdges_.sideOf(point)) {
        case EdgeGrid::Side::Inside:
            return true;
        case EdgeGrid::Side::Outside:
            return false;
        case EdgeGrid::Side::NearEdges:
            break;
    }
    return solidAt(point);
}

// The rectangles are sorted by their lower edge, so only those starting at most the
// tallest one's height below the point are tested (with a margin against rounding).
bool TileGroundCollider2D::solidAt(Vec2 point) const {
    const float lowest = point.y - tallestSolid_ * 1.001f - 1e-3f;
    auto from = std::lower_bound(placedSolid_.begin(), placedSolid_.end(), lowest,
                                 [](const GroundRect& r, float y) { return r.min.y < y; });
    auto to = std::upper_bound(from, placedSolid_.end(), point.y,
                               [](float y, const GroundRect& r) { return y < r.min.y; });
    return std::any_of(from, to, [point](const GroundRect& r) {
        return point.x >= r.min.x && point.x <= r.max.x && point.y >= r.min.y && point.y <= r.max.y;
    });
}

}  // namespace engine
