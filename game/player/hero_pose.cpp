#include "game/player/hero_pose.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/character_controller_2d.h"

namespace {
// Upward speed (units/s) above which the hero counts as jumping even while the feet
// circle still touches the ground: the first steps of a jump are still "grounded".
constexpr float kRisingSpeed = 0.5f;
}  // namespace

SB_REGISTER(HeroPose)
void HeroPose::describe(engine::Reflect<HeroPose>& r) {
    r.field("controller", &HeroPose::controller)
        .field("body", &HeroPose::body)
        .field("animator", &HeroPose::animator)
        .method("Crouch", &HeroPose::Crouch);
}

void HeroPose::onUpdate() {
    const bool airborne = !controller->grounded() || body->velocity().y > kRisingSpeed;
    animator->setFloat("Airborne", airborne ? 1.0f : 0.0f);
}

void HeroPose::Crouch(bool crouching) { animator->setFloat("Crouch", crouching ? 1.0f : 0.0f); }
