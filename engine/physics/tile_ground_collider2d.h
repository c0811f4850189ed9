#pragma once

#include <vector>

#include "engine/physics/collider2d.h"

namespace engine {

/// An axis-aligned rectangle in an entity's local units.
struct GroundRect {
    Vec2 min, max;
    friend bool operator==(const GroundRect&, const GroundRect&) = default;
};

/// Ground made of merged tiles (see tile_ground.h): one collider of many boxes, so a
/// ground check finds the ground once wherever it stands. Rectangles come from code.
class TileGroundCollider2D final : public Collider2D {
    SB_COMPONENT(TileGroundCollider2D)
public:
    const std::vector<GroundRect>& rects() const { return rects_; }
    void setRects(std::vector<GroundRect> rects);

private:
    void makeShapes(const ColliderPlacement& where,
                    std::vector<std::unique_ptr<b2Shape>>& out) override;
    bool shapeFieldsChanged() const override { return shapeChanged_; }

    std::vector<GroundRect> rects_;
    bool shapeChanged_ = false;
};

}  // namespace engine
