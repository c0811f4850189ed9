#include "engine/physics/tile_ground_collider2d.h"

#include <cmath>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/shape_limits.h"

namespace engine {

SB_REGISTER(TileGroundCollider2D)

void TileGroundCollider2D::describe(Reflect<TileGroundCollider2D>& r) { describeCommon(r); }

void TileGroundCollider2D::setRects(std::vector<GroundRect> rects) {
    rects_ = std::move(rects);
    shapeChanged_ = true;
    applyChanges();
}

void TileGroundCollider2D::makeShapes(const ColliderPlacement& where,
                                      std::vector<std::unique_ptr<b2Shape>>& out) {
    shapeChanged_ = false;
    const Vec2 centre = shapeCentre(where);
    for (const GroundRect& r : rects_) {
        const float hx = std::fabs(where.scale.x * (r.max.x - r.min.x)) * 0.5f;
        const float hy = std::fabs(where.scale.y * (r.max.y - r.min.y)) * 0.5f;
        if (!(hx >= kMinHalfExtent && hy >= kMinHalfExtent) || !std::isfinite(hx * hy)) {
            logShapeFault(*this, "a cell of " + unitsText(2.0f * hx) + " x " +
                                     unitsText(2.0f * hy) + " units is too small to collide");
            out.clear();
            return;
        }
        const Vec2 mid{centre.x + where.scale.x * (r.min.x + r.max.x) * 0.5f,
                       centre.y + where.scale.y * (r.min.y + r.max.y) * 0.5f};
        auto box = std::make_unique<b2PolygonShape>();
        box->SetAsBox(hx, hy, toB2(mid), 0.0f);
        out.push_back(std::move(box));
    }
}

}  // namespace engine
