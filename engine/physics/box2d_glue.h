#pragma once

// Conversions between our types and Box2D's, for the physics sources only (game code
// never sees Box2D).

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

}  // namespace engine
