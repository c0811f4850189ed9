#include "game/player/smooth_damp.h"

#include <algorithm>

namespace {
using engine::Vec3;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime) {
    // A closed-form step of a critically damped spring; the cubic is a cheap stand-in for
    // exp(-x) that stays stable for any step.
    const float time = std::max(smoothTime, 0.0001f);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vec3 offset = current - target;
    const Vec3 pull = (velocity + offset * omega) * deltaTime;
    velocity = (velocity - pull * omega) * k;
    Vec3 result = target + (offset + pull) * k;

    // The polynomial can overshoot on long steps; never pass the target.
    if (dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = {};
    }
    return result;
}
