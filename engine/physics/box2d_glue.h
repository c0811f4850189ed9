#pragma once

// Conversions between our types and Box2D's, and the query circle, for the physics
// sources only (game code never sees Box2D).

#include <box2d/box2d.h>

#include "engine/math.h"

namespace engine {

class Collider2D;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec2(b2Vec2 v) { return {v.x, v.y}; }

/// The collider a fixture was made for (every fixture of ours has one).
inline Collider2D* colliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 has no const accessor; reading the value changes nothing.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// A query circle in Box2D's terms.
struct CircleQuery {
    CircleQuery(Vec2 centre, float radius) {
        circle.m_radius = radius;
        at.Set(toB2(centre), 0.0f);
        box.lowerBound = {centre.x - radius, centre.y - radius};
        box.upperBound = {centre.x + radius, centre.y + radius};
        // Wider than the box by more than the exact test's tolerance, so that skipping
        // pieces whose boxes are outside it never changes an answer.
        near = box;
        near.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
        near.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
    }
    /// Whether child `child` of `shape`, on a body at `where`, meets the circle.
    bool meets(const b2Shape& shape, int child, const b2Transform& where) const {
        return b2TestOverlap(&circle, 0, &shape, child, at, where);
    }
    /// The same for a fixture's child in the broad phase: its own box there (from its
    /// last move, and so covering where it is) rules most out before the exact test.
    bool meetsChild(const b2Fixture& f, int child) const {
        return b2TestOverlap(near, f.GetAABB(child)) &&
               meets(*f.GetShape(), child, f.GetBody()->GetTransform());
    }

    b2CircleShape circle;
    b2Transform at;
    b2AABB box;   ///< the circle's
    b2AABB near;  ///< box, widened
};

}  // namespace engine
