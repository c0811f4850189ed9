#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

/// An axis-aligned box around the entity's position plus offset. Field "size" (units,
/// each side > 0.01 after scaling).
class BoxCollider2D final : public Collider2D {
    SB_COMPONENT(BoxCollider2D)
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

private:
    void makeShapes(const ColliderPlacement& where,
                    std::vector<std::unique_ptr<b2Shape>>& out) override;
    bool mirrorsIntoItself() const override { return true; }
    bool shapeFieldsChanged() const override { return size_ != appliedSize_; }

    Vec2 size_{1.0f, 1.0f};
    Vec2 appliedSize_;
};

}  // namespace engine
