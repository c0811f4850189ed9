#include "game/player/character_controller_2d.h"

#include "engine/audio/sound.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/player/smooth_damp.h"

namespace {
// Move values are per step; the body's target speed is this many times larger.
constexpr float kMoveToVelocity = 10.0f;
// A landing sounds only after this many steps off the ground: not a level's first
// touch of the ground, not the step after take-off, not a stumble over a seam.
constexpr int kAirStepsBeforeLandSound = 6;

engine::Vec2 flat(const engine::Entity& point) {
    const engine::Vec3 p = point.position();
    return {p.x, p.y};
}
}  // namespace

SB_REGISTER(CharacterController2D)
void CharacterController2D::describe(engine::Reflect<CharacterController2D>& r) {
    r.field("m_JumpForce", &CharacterController2D::m_JumpForce)
        .field("m_CrouchSpeed", &CharacterController2D::m_CrouchSpeed, 0.0, 1.0)
        .field("m_MovementSmoothing", &CharacterController2D::m_MovementSmoothing, 0.0, 0.3)
        .field("m_AirControl", &CharacterController2D::m_AirControl)
        .field("m_WhatIsGround", &CharacterController2D::m_WhatIsGround)
        .field("m_GroundCheck", &CharacterController2D::m_GroundCheck)
        .field("m_CeilingCheck", &CharacterController2D::m_CeilingCheck)
        .field("m_CrouchDisableCollider", &CharacterController2D::m_CrouchDisableCollider)
        .field("OnLandEvent", &CharacterController2D::OnLandEvent)
        .field("OnCrouchEvent", &CharacterController2D::OnCrouchEvent);
}

void CharacterController2D::onCreate() {
    m_Rigidbody2D = entity().get<engine::Rigidbody2D>();
    // Both event lists are values here, so they exist from construction on: an empty list
    // is already "a list without listeners".
}

void CharacterController2D::onFixedUpdate() {
    const bool wasGrounded = m_Grounded;
    m_Grounded = false;

    // Every ground collider found counts, so landing where two overlap fires twice.
    world().physics().overlapCircleAll(flat(*m_GroundCheck), k_GroundedRadius, m_WhatIsGround,
                                       m_GroundFound);
    for (engine::Collider2D* collider : m_GroundFound) {
        if (&collider->entity() == &entity()) continue;
        m_Grounded = true;
        if (!wasGrounded) OnLandEvent.invoke();
    }
    if (m_Grounded && !wasGrounded && !m_TakingOff && m_AirSteps >= kAirStepsBeforeLandSound)
        engine::Sound::play("land");
    m_AirSteps = m_Grounded ? 0 : m_AirSteps + 1;
    // Take-off ends once the feet are clear, or once the body stops rising (a jump that a
    // low ceiling swallowed must not lock jumping for good).
    if (!m_Grounded || m_Rigidbody2D->velocity().y <= 0.0f) m_TakingOff = false;
}

void CharacterController2D::Move(float move, bool crouch, bool jump) {
    if (!crouch) {
        crouch =
            world().physics().overlapCircle(flat(*m_CeilingCheck), k_CeilingRadius, m_WhatIsGround);
    }

    if (m_Grounded || m_AirControl) {
        if (crouch) {
            if (!m_wasCrouching) {
                m_wasCrouching = true;
                OnCrouchEvent.invoke(1);
            }
            move *= m_CrouchSpeed;
            if (m_CrouchDisableCollider) m_CrouchDisableCollider->setEnabled(false);
        } else {
            if (m_CrouchDisableCollider) m_CrouchDisableCollider->setEnabled(true);
            if (m_wasCrouching) {
                m_wasCrouching = false;
                OnCrouchEvent.invoke(0);
            }
        }

        const engine::Vec2 velocity = m_Rigidbody2D->velocity();
        const engine::Vec3 target{move * kMoveToVelocity, velocity.y, 0.0f};
        const engine::Vec3 smoothed = smoothDamp({velocity.x, velocity.y, 0.0f}, target, m_Velocity,
                                                 m_MovementSmoothing, engine::Time::deltaTime());
        m_Rigidbody2D->setVelocity({smoothed.x, smoothed.y});

        if (move > 0.0f && !m_FacingRight) {
            Flip();
        } else if (move < 0.0f && m_FacingRight) {
            Flip();
        }
    }

    // Right after take-off the feet circle still touches the ground for a step; a press
    // then must not add a second jump on top of the first.
    if (m_Grounded && jump && !m_TakingOff) {
        m_Grounded = false;
        m_TakingOff = true;
        m_Rigidbody2D->addForce({0.0f, m_JumpForce});
        engine::Sound::play("jump");
    }
}

void CharacterController2D::Flip() {
    m_FacingRight = !m_FacingRight;
    engine::Vec3 scale = entity().localScale();
    scale.x = -scale.x;
    entity().setLocalScale(scale);
}
