/*
 * Turns a list of points into Box2D chains: two opposite ones for an open line, one for a loop.
 * The points are first placed in the body's frame and checked, and a faulty list is logged and
 * yields no shape. A loop's placed points are also kept, since a chain is only an outline and
 * interiorContains needs them to tell inside from outside.
 */
#include "engine/physics/edge_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/shape_limits.h"

namespace engine {

SB_REGISTER(EdgeCollider2D)

namespace {
// Twice the signed area; > 0 for counter-clockwise points.
float signedArea2(const std::vector<b2Vec2>& v) {
    // Shoelace sum: the square (0,0), (1,0), (1,1), (0,1) gives 2.
    float sum = 0.0f;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const b2Vec2& a = v[i];
        const b2Vec2& b = v[(i + 1) % v.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

// Box2D's chains collide on the right of their direction only, so an open line is two
// chains running opposite ways; the ghost vertices extend the ends straight on.
std::unique_ptr<b2Shape> openChain(const std::vector<b2Vec2>& v) {
    auto chain = std::make_unique<b2ChainShape>();
    const std::size_t n = v.size();
    // For the default line from x = -0.5 to 0.5 the ghosts lie at -1.5 and 1.5. Reading v[1] and
    // v[n - 2] needs two points, which makeShapes has checked.
    chain->CreateChain(v.data(), static_cast<int32>(n), v[0] + (v[0] - v[1]),
                       v[n - 1] + (v[n - 1] - v[n - 2]));
    return chain;
}
}  // namespace

void EdgeCollider2D::describe(Reflect<EdgeCollider2D>& r) { describeCommon(r); }

void EdgeCollider2D::setPoints(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    // A flag stands in for comparing point lists; it stays set until the next makeShapes.
    shapeChanged_ = true;
    applyChanges();
}

void EdgeCollider2D::makeShapes(const ColliderPlacement& where,
                                std::vector<std::unique_ptr<b2Shape>>& out) {
    shapeChanged_ = false;
    // Cleared before the checks, so a refused loop or an open line has no interior.
    placedLoop_.clear();
    std::vector<b2Vec2> v;
    v.reserve(points_.size());
    for (const Vec2& p : points_) v.push_back(toB2(shapePoint(where, p)));

    const std::size_t needed = loop_ ? 3 : 2;
    if (v.size() < needed) {
        logShapeFault(*this, std::string(loop_ ? "a loop" : "a line") + " needs " +
                                 std::to_string(needed) + " points or more, it has " +
                                 std::to_string(v.size()));
        return;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y)) {
            logShapeFault(*this, "point " + std::to_string(i) + " is not a finite position");
            return;
        }
        // An open line has no edge from its last point back to the first, so its ends may
        // coincide.
        if (i + 1 == v.size() && !loop_) break;
        const b2Vec2& next = v[(i + 1) % v.size()];
        // A loop that repeats its first point at the end is refused here, as the last point is
        // compared with the first.
        if (b2DistanceSquared(v[i], next) <= kMinHalfExtent * kMinHalfExtent) {
            logShapeFault(*this, "points " + std::to_string(i) + " and " +
                                     std::to_string((i + 1) % v.size()) +
                                     " are too close together");
            return;
        }
    }

    if (loop_) {
        // Solid inside whatever the winding (a mirrored scale reverses it).
        if (signedArea2(v) < 0.0f) std::reverse(v.begin(), v.end());
        // Counter-clockwise order puts the outside on the right, the side a chain collides on.
        auto chain = std::make_unique<b2ChainShape>();
        chain->CreateLoop(v.data(), static_cast<int32>(v.size()));
        out.push_back(std::move(chain));
        placedLoop_ = std::move(v);
        return;
    }
    out.push_back(openChain(v));
    std::reverse(v.begin(), v.end());
    out.push_back(openChain(v));
}

// Even-odd rule: a ray to +x crosses the outline an odd number of times from inside.
bool EdgeCollider2D::interiorContains(Vec2 point) const {
    bool inside = false;
    for (std::size_t i = 0, j = placedLoop_.size() - 1; i < placedLoop_.size(); j = i++) {
        const b2Vec2& a = placedLoop_[i];
        const b2Vec2& b = placedLoop_[j];
        // Counting only one end of an edge as above keeps a ray through a shared corner from
        // counting it twice, and skips level edges, which would divide by zero.
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

}  // namespace engine
