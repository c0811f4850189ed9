#pragma once

#include "engine/reflect.h"

/// A chaser: closes in on the hero whenever the hero is to its right, or at most 20
/// units to its left, and turns to face it while it moves.
class ZombieAtk final : public engine::Component {
    SB_COMPONENT(ZombieAtk)
public:
    /// Top speed in world units per second; negative moves away.
    float speed = 10.0f;
    static constexpr float kReach = 20.0f;

    void onStart() override;
    void onUpdate() override;

private:
    /// The hero, found once by the tag "Player"; empty: the zombie stays put.
    engine::EntityHandle target;
    /// Own x minus hero x, from the latest frame.
    float distancediff = 0.0f;
};
