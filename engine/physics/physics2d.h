#pragma once

#include <memory>
#include <vector>

#include "engine/math.h"

namespace engine {

class World;
class Collider2D;

/// The 2D physics world of a World (Box2D 2.4 underneath). Bodies and colliders are
/// components (Rigidbody2D, BoxCollider2D, CircleCollider2D, EdgeCollider2D) that
/// join it while their entity is active.
class Physics2D {
public:
    explicit Physics2D(World& world);
    ~Physics2D();

    /// One physics step of `dt` seconds; entities with bodies take their positions
    /// from them afterwards.
    void step(float dt);
    /// The trigger enter/exit calls of the last step, in the order contacts began/ended.
    void dispatchTriggers();

    /// Non-trigger colliders on `mask` overlapping the circle, in a stable order.
    std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, LayerMask mask);
    bool overlapCircle(Vec2 centre, float radius, LayerMask mask);

private:
    World& world_;
};

}  // namespace engine
