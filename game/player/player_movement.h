#pragma once

#include <cstdint>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "game/ads/ad_client.h"

namespace engine {
class Animator;
}
class CharacterController2D;

/// The hero's input: axis and jump to the character controller, sword and bow buttons.
/// `controller` and `animator` must be set in the scene.
class PlayerMovement final : public engine::Component {
    SB_COMPONENT(PlayerMovement)
public:
    /// The hero's own ad set-up, every time a hero starts (its handlers replace the last hero's).
    void onStart() override;
    /// Per frame: the axis times runSpeed becomes the move value, "Speed" its size, and a
    /// press of "Jump" is latched for the next fixed step.
    void onUpdate() override;
    /// Per fixed step: one move of the controller; the jump latch is spent.
    void onFixedUpdate() override;

    /// Starts the sword swing (animator trigger "hit").
    void SwordAttack();
    /// With a rewarded video ready: shows it and grants 180 health and 18 arrows at once.
    /// Otherwise only loads one.
    void RewardAd4Bow();
    /// Spends an arrow; shoots (trigger "bowhit") only while arrows are left afterwards.
    void BowShoot();
    /// Interstitial: shows a ready one, else loads one that shows once loaded.
    void VideoAd();
    /// The bottom-centre banner.
    void BannerAd();

private:
    // The ad members (the Sdk handle and the five ids) come first, as declared.
    AdClient ad{AdOwner::Hero};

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
