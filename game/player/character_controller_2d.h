#pragma once

#include <vector>

#include "engine/event_list.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

/// Moves the hero's 2D body: ground and ceiling tests, crouch, smoothed horizontal
/// velocity, facing and jump. Knows nothing of input; an input component calls Move once
/// per fixed step. The entity must carry a Rigidbody2D, and the scene must set both check
/// points.
class CharacterController2D final : public engine::Component {
    SB_COMPONENT(CharacterController2D)
public:
    /// Listeners receive one bool (as the int 1 or 0): true when crouching starts.
    class BoolEvent final : public engine::EventList {};

    void onCreate() override;
    /// The ground test: fires OnLandEvent once per ground collider found under the feet
    /// when the last test found none.
    void onFixedUpdate() override;

    /// One steered move. `move` is the horizontal move value for this step (the target
    /// speed is move * 10 units per second); `crouch` asks to crouch (a ceiling over the head
    /// forces it); `jump` jumps when grounded. Call it from inside a fixed step: the
    /// smoothing uses the engine's current time step.
    void Move(float move, bool crouch, bool jump);

    // Read-only views of the controller's state, for the console and tests.
    bool grounded() const { return m_Grounded; }
    bool facingRight() const { return m_FacingRight; }
    bool crouching() const { return m_wasCrouching; }

private:
    void Flip();

    float m_JumpForce = 400.0f;
    float m_CrouchSpeed = 0.36f;
    float m_MovementSmoothing = 0.05f;
    bool m_AirControl = true;
    engine::LayerMask m_WhatIsGround;
    engine::EntityHandle m_GroundCheck;
    engine::EntityHandle m_CeilingCheck;
    engine::Handle<engine::Collider2D> m_CrouchDisableCollider;
    static constexpr float k_GroundedRadius = 0.2f;
    bool m_Grounded = false;
    static constexpr float k_CeilingRadius = 0.2f;
    engine::Handle<engine::Rigidbody2D> m_Rigidbody2D;
    bool m_FacingRight = true;
    engine::Vec3 m_Velocity;

public:
    /// Fired when the hero lands.
    engine::EventList OnLandEvent;
    /// Fired with true when crouching starts and with false when it ends.
    BoolEvent OnCrouchEvent;

private:
    bool m_wasCrouching = false;
    // A jump was taken and the hero has not yet left the ground it jumped from.
    bool m_TakingOff = false;
    // Fixed steps since the feet last found ground (for the landing sound).
    int m_AirSteps = 0;
    // The ground colliders under the feet, kept for the list's storage.
    std::vector<engine::Collider2D*> m_GroundFound;
};
