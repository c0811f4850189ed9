#pragma once

#include "engine/handle.h"
#include "engine/reflect.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine
class CharacterController2D;

/// Tells the hero's animator what the controller is doing, beside the input's "Speed":
/// the float "Airborne" (1 off the ground or rising, else 0) every frame, and the float
/// "Crouch" (1 or 0) from the controller's OnCrouchEvent, which the scene binds to
/// `Crouch`. All three references must be set in the scene.
class HeroPose final : public engine::Component {
    SB_COMPONENT(HeroPose)
public:
    void onUpdate() override;
    /// A listener of OnCrouchEvent: true when crouching starts, false when it ends.
    void Crouch(bool crouching);

    engine::Handle<CharacterController2D> controller;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<engine::Animator> animator;
};
