#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/collider2d.h"

namespace engine {

/// A line through points (relative to the entity's position plus offset, in local
/// units), or a closed loop. An open line collides on both sides; a loop is solid
/// inside (for queries too) and collides from outside. Bodies slide along either without catching
/// on the inner points. Points come from code (setPoints); consecutive points are more than 0.005
/// units apart, a line has 2 or more, a loop 3 or more. The default is a one-unit line along x.
class EdgeCollider2D final : public Collider2D {
    SB_COMPONENT(EdgeCollider2D)
public:
    const std::vector<Vec2>& points() const { return points_; }
    bool loop() const { return loop_; }
    void setPoints(std::vector<Vec2> points, bool loop = false);

private:
    void makeShapes(const ColliderPlacement& where,
                    std::vector<std::unique_ptr<b2Shape>>& out) override;
    bool shapeFieldsChanged() const override { return shapeChanged_; }
    bool interiorContains(Vec2 point) const override;
    bool hasInterior() const override { return true; }

    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop_ = false;
    bool shapeChanged_ = false;
    /// A loop's points in the body's frame as of the last makeShapes; empty for a line.
    std::vector<b2Vec2> placedLoop_;
};

}  // namespace engine
