#pragma once

#include <cstdint>
#include <string>

#include "engine/handle.h"
#include "engine/reflect.h"

namespace adnet {
class Sdk;
}
namespace engine {
class Animator;
}
class CharacterController2D;

/// The hero's input: axis and jump to the character controller, sword and bow buttons.
/// `controller` and `animator` must be set in the scene.
class PlayerMovement final : public engine::Component {
    SB_COMPONENT(PlayerMovement)
public:
    /// Per frame: the axis times runSpeed becomes the move value, "Speed" its size, and a
    /// press of "Jump" is latched for the next fixed step.
    void onUpdate() override;
    /// Per fixed step: one move of the controller; the jump latch is spent.
    void onFixedUpdate() override;

    /// Starts the sword swing (animator trigger "hit").
    void SwordAttack();
    /// Spends an arrow; shoots (trigger "bowhit") only while arrows are left afterwards.
    void BowShoot();

private:
    // Ad members; their behaviour lives with the ad client.
    adnet::Sdk* ad = nullptr;
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    std::string nativeBannerID;

public:
    /// Receives the moves.
    engine::Handle<CharacterController2D> controller;
    /// Receives "Speed", "hit" and "bowhit".
    engine::Handle<engine::Animator> animator;
    /// Arrows left; no lower bound (the display shows 0 below it).
    static std::int32_t BowUse;
    /// Factor from the horizontal axis to the move value.
    static float runSpeed;

private:
    float horizontalMove = 0.0f;
    bool jump = false;
};
