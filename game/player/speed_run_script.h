#pragma once

#include "engine/handle.h"
#include "engine/reflect.h"

namespace engine {
class Animator;
}
class CharacterController2D;

/// Input for stages where the hero runs on by itself: always right at the move value 100,
/// whatever the axis or the skin's run speed; jumping still follows "Jump".
/// `controller` and `animator` must be set in the scene.
class SpeedRunScript final : public engine::Component {
    SB_COMPONENT(SpeedRunScript)
public:
    void onUpdate() override;
    void onFixedUpdate() override;

    /// Receives the moves.
    engine::Handle<CharacterController2D> controller;
    /// Receives "Speed".
    engine::Handle<engine::Animator> animator;
    /// Stored with the scene but not read: the run speed here is fixed.
    float runSpeed = 40.0f;

private:
    float horizontalMove = 0.0f;
    bool jump = false;
};
