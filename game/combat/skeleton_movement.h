#pragma once

#include "engine/reflect.h"

/// A stand-off walker: approaches while the hero is more than 10 and at most 20 units
/// to its left, and faces the hero whenever the hero is within that 20-unit window.
class SkeletonMovement final : public engine::Component {
    SB_COMPONENT(SkeletonMovement)
public:
    /// Top speed in world units per second; negative moves away.
    float speed = 5.0f;
    static constexpr float kReach = 20.0f;
    static constexpr float kStandOff = 10.0f;

    void onStart() override;
    void onUpdate() override;

private:
    engine::EntityHandle target;
    float distancediff = 0.0f;
};
