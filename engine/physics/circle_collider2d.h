#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

/// A circle around the entity's position plus offset. Field "radius" (units, > 0.005
/// after scaling by the larger scale axis).
class CircleCollider2D final : public Collider2D {
    SB_COMPONENT(CircleCollider2D)
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

private:
    void makeShapes(const ColliderPlacement& where,
                    std::vector<std::unique_ptr<b2Shape>>& out) override;
    bool mirrorsIntoItself() const override { return true; }
    bool shapeFieldsChanged() const override { return radius_ != appliedRadius_; }

    float radius_ = 0.5f;
    float appliedRadius_ = 0.0f;
};

}  // namespace engine
