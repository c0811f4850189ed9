#pragma once

#include <string>

#include "engine/reflect.h"

namespace engine {

/// The view onto the world. It follows `target` (plus `offset`) in the update pass and
/// stays inside the level bounds, so the view never shows what lies beyond them; where
/// the view is larger than the bounds on an axis it centres on them. `viewHeight` world
/// units fill the screen's height at any aspect ratio (wider screens see more of the
/// level, never less). The first active Camera2D in creation order is the one drawn.
///
/// How far the view may go depends on the screen's width, so the camera keeps the point
/// it follows as it is and clamps it for each screen it is drawn on; its entity sits at
/// the view centre of the last screen drawn (16:9 before any).
class Camera2D final : public Component {
    SB_COMPONENT(Camera2D)
public:
    /// Followed entity; empty: the camera stays where it is placed.
    EntityHandle target;
    /// World units from the target to the view centre.
    Vec2 offset;
    static constexpr float kDefaultViewHeight = 15.0f;
    /// World units visible from the bottom to the top of the screen, > 0.
    float viewHeight = kDefaultViewHeight;
    /// Take the bounds from the level's map (its width x height cells) when there
    /// is one; otherwise, or when false, boundsMin and boundsMax hold.
    bool boundsFromMap = true;
    /// Level bounds in world units; an axis where max <= min is not bounded.
    Vec2 boundsMin;
    Vec2 boundsMax;
    /// World units the view may show below the bounds' bottom, >= 0: room under the
    /// ground line for on-screen controls. The map's painter fills it.
    float floorMargin = 0.0f;
    /// Seconds to close most of the distance to the target (exponential); 0: snap.
    float smoothTime = 0.0f;
    /// Clear colour behind everything, "#RRGGBB".
    std::string backgroundColor = "#1E2838";

    void onStart() override;
    void onUpdate() override;

    /// Width over height of the screen drawn to; the renderer keeps it current
    /// (16:9 until something is drawn).
    void setAspect(float aspect) { aspect_ = aspect; }
    /// The bounds in force now: the map's area or the fields.
    void bounds(Vec2& min, Vec2& max) const;
    /// A view centre moved inside the bounds for a view of this aspect.
    Vec2 clampToBounds(Vec2 centre, float aspect) const;
    /// The centre drawn now on a screen of this aspect: the followed point (without a
    /// target, the camera's position) inside the bounds.
    Vec2 viewCentre(float aspect) const;

private:
    /// The point the view is after: the target plus offset where the target is drawn
    /// (between its last two physics steps), or the camera's position.
    Vec2 goal() const;
    float aspect_ = 16.0f / 9.0f;
    /// The followed point, smoothed, not clamped; valid once `following_`.
    Vec2 followed_;
    Vec2 seenGoal_;  ///< the goal at the last update
    bool following_ = false;
};

}  // namespace engine
