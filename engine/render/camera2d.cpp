#include "engine/render/camera2d.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics2d.h"
#include "engine/render/tile_layer_painter.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(Camera2D)
void Camera2D::describe(Reflect<Camera2D>& r) {
    r.field("target", &Camera2D::target)
        .field("offset", &Camera2D::offset)
        .field("viewHeight", &Camera2D::viewHeight, 0.01, 100000.0)
        .field("boundsFromMap", &Camera2D::boundsFromMap)
        .field("boundsMin", &Camera2D::boundsMin)
        .field("boundsMax", &Camera2D::boundsMax)
        .field("floorMargin", &Camera2D::floorMargin, 0.0, 1000.0)
        .field("smoothTime", &Camera2D::smoothTime, 0.0, 60.0)
        .field("backgroundColor", &Camera2D::backgroundColor);
}

namespace {
float clampAxis(float centre, float halfView, float min, float max) {
    if (max <= min) return centre;
    // A view at least as large as the bounds is centred on them: bounds 0 to 20 with a half view
    // of 13 give 10. This also keeps the limits passed to std::clamp in order.
    if (max - min <= 2 * halfView) return (min + max) / 2;
    return std::clamp(centre, min + halfView, max - halfView);
}
}  // namespace

void Camera2D::bounds(Vec2& min, Vec2& max) const {
    min = boundsMin;
    max = boundsMax;
    if (boundsFromMap) mapArea(world(), min, max);
    // The margin lowers only an axis that is already bounded. Applied to an unbounded one, such as
    // 0 to 0 with a margin of 2, it would create bounds of -2 to 0.
    if (max.y > min.y) min.y -= floorMargin;
}

Vec2 Camera2D::clampToBounds(Vec2 centre, float aspect) const {
    Vec2 min, max;
    bounds(min, max);
    const float halfHeight = viewHeight / 2;
    return {clampAxis(centre.x, halfHeight * aspect, min.x, max.x),
            clampAxis(centre.y, halfHeight, min.y, max.y)};
}

Vec2 Camera2D::viewCentre(float aspect) const {
    if (following_ && target.get()) {
        // The follow already went after the drawn target; the view moves on only by what
        // moved the target since the last update (a respawn in a later update call).
        const Vec2 now = goal();
        // With followed_.x at 8, seenGoal_.x at 10 and a goal now at 10.3, the view centres on
        // 8.3, so the smoothing lag stays the same within the frame.
        return clampToBounds({followed_.x + now.x - seenGoal_.x, followed_.y + now.y - seenGoal_.y},
                             aspect);
    }
    const Vec3 p = entity().position();
    return clampToBounds({p.x, p.y}, aspect);
}

Vec2 Camera2D::goal() const {
    const Entity* t = target.get();
    if (!t) {
        const Vec3 p = entity().position();
        return {p.x, p.y};
    }
    // Interpolated here once, so that the smoothing below works on a steady motion: the
    // steps' own places stall or jump at frame rates that are not the step's.
    const Vec3 p = t->position();
    const Vec2 shift = world().physics().drawnShift(*t, world().stepFraction());
    return {p.x + shift.x + offset.x, p.y + shift.y + offset.y};
}

void Camera2D::onStart() {
    // Starting on the goal leaves nothing to ease, so the view does not glide in from where the
    // camera was placed. Without a target the goal is the camera's own position, and a target
    // assigned later is eased to from there.
    followed_ = seenGoal_ = goal();
    following_ = true;
    onUpdate();
}

void Camera2D::onUpdate() {
    // Without a target the camera stays where it is placed (a menu's fixed view).
    if (target.get()) {
        const Vec2 to = goal();
        seenGoal_ = to;
        const float k =
            smoothTime <= 0.0f ? 1.0f : 1.0f - std::exp(-world().deltaTime() / smoothTime);
        followed_ = {followed_.x + (to.x - followed_.x) * k,
                     followed_.y + (to.y - followed_.y) * k};
        const Vec2 c = clampToBounds(followed_, aspect_);
        entity().setPosition({c.x, c.y, entity().position().z});
    }
    // What may be drawn before the next update, generously: a whole view more on every
    // side covers screens wider than the last one drawn and a view that moves on.
    const Vec2 c = viewCentre(aspect_);
    const float halfWidth = viewHeight * aspect_ * 1.5f, halfHeight = viewHeight * 1.5f;
    world().noteShownArea({c.x - halfWidth, c.y - halfHeight}, {c.x + halfWidth, c.y + halfHeight});
}

}  // namespace engine
