#pragma once

#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/edge_grid.h"

namespace engine {

/// An axis-aligned rectangle in an entity's local units.
struct GroundRect {
    Vec2 min, max;
    friend bool operator==(const GroundRect&, const GroundRect&) = default;
};

/// Ground made of tiles (see tile_ground.h): one collider whose surface is the tiles'
/// outlines, so nothing catches on a seam between two tiles (floors, walls and
/// ceilings alike), and whose inside is solid for queries. Shapes come from code.
class TileGroundCollider2D final : public Collider2D {
    SB_COMPONENT(TileGroundCollider2D)
public:
    /// Closed outlines, solid on their left (counter-clockwise around solid ground,
    /// clockwise around holes), and the solid area as rectangles, in local units.
    void setGround(std::vector<std::vector<Vec2>> outlines, std::vector<GroundRect> solid);
    const std::vector<std::vector<Vec2>>& outlines() const { return outlines_; }
    const std::vector<GroundRect>& solid() const { return solid_; }

private:
    void makeShapes(const ColliderPlacement& where,
                    std::vector<std::unique_ptr<b2Shape>>& out) override;
    bool shapeFieldsChanged() const override { return shapeChanged_; }
    bool meets(const CircleQuery& query) const override;
    bool interiorContains(Vec2 point) const override;
    /// Whether a solid rectangle holds `point` (in the body's frame).
    bool solidAt(Vec2 point) const;
    bool hasInterior() const override { return true; }

    std::vector<std::vector<Vec2>> outlines_;
    std::vector<GroundRect> solid_;
    bool shapeChanged_ = false;
    /// The solid rectangles in the body's frame as of the last makeShapes.
    std::vector<GroundRect> placedSolid_;  ///< sorted by lower edge
    float tallestSolid_ = 0.0f;            ///< the greatest height among placedSolid_
    EdgeGrid placedEdges_;  ///< the outlines' edges in the body's frame, as last made
};

}  // namespace engine
