/*
 * Builds the one Box2D circle of a circle collider from its radius and the entity's scale, and
 * remembers the radius used so that the base class can tell when to build again.
 */
#include "engine/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/shape_limits.h"

namespace engine {

SB_REGISTER(CircleCollider2D)

void CircleCollider2D::describe(Reflect<CircleCollider2D>& r) {
    describeCommon(r);
    r.fieldAt<float>("radius", watched(&CircleCollider2D::radius_));
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    applyChanges();
}

void CircleCollider2D::makeShapes(const ColliderPlacement& where,
                                  std::vector<std::unique_ptr<b2Shape>>& out) {
    appliedRadius_ = radius_;
    // A circle cannot become an ellipse, so the larger axis decides: radius 0.5 at scale (2, -3)
    // gives 1.5.
    const float r = radius_ * std::max(std::fabs(where.scale.x), std::fabs(where.scale.y));
    // NaN fails the negated comparison as well.
    if (!(r >= kMinHalfExtent) || !std::isfinite(r)) {
        logShapeFault(*this, "a radius of " + unitsText(r) + " units is too small to collide");
        return;
    }
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = r;
    circle->m_p = toB2(shapeCentre(where));
    out.push_back(std::move(circle));
}

}  // namespace engine
