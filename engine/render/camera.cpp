/*
 * Keeps the camera's entity on a followed point while its view stays inside the level bounds.
 * onStart jumps to the desired centre; onUpdate then jumps or eases toward it, and both end in
 * moveTo, which clamps for aspect_ and writes the position. Easing starts from the entity's own
 * position, so that clamped position is the only smoothing state. viewCentre clamps it again for
 * the aspect it is given.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {

SB_REGISTER(Camera)
void Camera::describe(Reflect<Camera>& r) {
    r.field("target", &Camera::target)
        .field("offset", &Camera::offset)
        .field("viewHeight", &Camera::viewHeight, 0.01, 100000.0)
        .field("boundsMin", &Camera::boundsMin)
        .field("boundsMax", &Camera::boundsMax)
        .field("smoothTime", &Camera::smoothTime, 0.0, 60.0)
        .field("backgroundColor", &Camera::backgroundColor);
}

namespace {
float clampAxis(float centre, float halfView, float min, float max) {
    if (max <= min) return centre;
    if (max - min <= 2 * halfView) return (min + max) / 2;
    // The test above leaves the low limit below the high one, as std::clamp requires. With bounds
    // 0 to 40 and a half view of 10, a centre of 3 becomes 10.
    return std::clamp(centre, min + halfView, max - halfView);
}
}  // namespace

Vec2 Camera::clampToBounds(Vec2 centre, float aspect) const {
    const float halfHeight = viewHeight / 2;
    return {clampAxis(centre.x, halfHeight * aspect, boundsMin.x, boundsMax.x),
            clampAxis(centre.y, halfHeight, boundsMin.y, boundsMax.y)};
}

Vec2 Camera::viewCentre(float aspect) const {
    const Vec3 p = entity().position();
    return clampToBounds({p.x, p.y}, aspect);
}

Vec2 Camera::desiredCentre() const {
    Entity* t = target.get();
    if (!t) {
        const Vec3 p = entity().position();
        return {p.x, p.y};
    }
    const Vec3 p = t->position();
    return {p.x + offset.x, p.y + offset.y};
}

void Camera::moveTo(Vec2 centre) {
    const Vec2 c = clampToBounds(centre, aspect_);
    entity().setPosition({c.x, c.y, entity().position().z});
}

void Camera::onStart() { moveTo(desiredCentre()); }

void Camera::onUpdate() {
    const Vec2 goal = desiredCentre();
    if (smoothTime <= 0.0f) {
        moveTo(goal);
        return;
    }
    const Vec3 p = entity().position();
    // The exponential makes the easing independent of frame rate: a step as long as smoothTime
    // closes about 63% of the gap, whether taken in one frame or several.
    const float k = 1.0f - std::exp(-world().deltaTime() / smoothTime);
    moveTo({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k});
}

}  // namespace engine
