/*
 * Builds the one Box2D polygon of a box collider from its size and the entity's scale. A size that
 * is not refused stays in effect until the base class sees that it differs from the applied one
 * and asks for shapes again.
 */
#include "engine/physics/box_collider2d.h"

#include <cmath>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/shape_limits.h"

namespace engine {

SB_REGISTER(BoxCollider2D)

void BoxCollider2D::describe(Reflect<BoxCollider2D>& r) {
    describeCommon(r);
    r.fieldAt<Vec2>("size", watched(&BoxCollider2D::size_));
}

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    applyChanges();
}

void BoxCollider2D::makeShapes(const ColliderPlacement& where,
                               std::vector<std::unique_ptr<b2Shape>>& out) {
    // Recorded before the check, so that a box refused as too small is not rebuilt and logged at
    // every move.
    appliedSize_ = size_;
    // Mirroring drops out here: scale -2 with size 1 gives a half extent of 1.
    const float hx = std::fabs(where.scale.x * size_.x) * 0.5f;
    const float hy = std::fabs(where.scale.y * size_.y) * 0.5f;
    // Written as a negated >= so that NaN fails too.
    if (!(hx >= kMinHalfExtent && hy >= kMinHalfExtent) || !std::isfinite(hx * hy)) {
        logShapeFault(*this, "a box of " + unitsText(2.0f * hx) + " x " + unitsText(2.0f * hy) +
                                 " units is too small to collide");
        return;
    }
    auto box = std::make_unique<b2PolygonShape>();
    box->SetAsBox(hx, hy, toB2(shapeCentre(where)), 0.0f);
    out.push_back(std::move(box));
}

}  // namespace engine
