/*
 * Turns input into hero actions in two stages: each frame samples the axis and latches a jump
 * press, and each fixed step hands both to the controller. Arrows and run speed are static, so
 * menus and skins can change them without holding a hero.
 */
#include "game/player/player_movement.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/sound.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/character_controller_2d.h"

std::int32_t PlayerMovement::BowUse = 9;
float PlayerMovement::runSpeed = 100.0f;

SB_REGISTER(PlayerMovement)
void PlayerMovement::describe(engine::Reflect<PlayerMovement>& r) {
    describeAdIds(r, &PlayerMovement::ad);
    r.field("controller", &PlayerMovement::controller)
        .field("animator", &PlayerMovement::animator)
        .staticField("BowUse", &PlayerMovement::BowUse)
        .staticField("runSpeed", &PlayerMovement::runSpeed)
        .method("SwordAttack", &PlayerMovement::SwordAttack)
        .method("RewardAd4Bow", &PlayerMovement::RewardAd4Bow)
        .method("BowShoot", &PlayerMovement::BowShoot)
        .method("VideoAd", &PlayerMovement::VideoAd)
        .method("BannerAd", &PlayerMovement::BannerAd);
}

void PlayerMovement::onStart() { ad.setUp(); }

void PlayerMovement::onUpdate() {
    const engine::Input& input = world().input();
    horizontalMove = input.axis(engine::kHorizontalAxis) * runSpeed;
    animator->setFloat("Speed", std::fabs(horizontalMove));
    // Cleared only by the fixed step, so a press between two steps is never lost.
    if (input.buttonDown(engine::kJumpButton)) jump = true;
}

void PlayerMovement::onFixedUpdate() {
    // At full axis, run speed 100 and a 0.02 s step this passes 2, which Move turns into a target
    // of 20 units per second.
    controller->Move(horizontalMove * engine::Time::fixedDeltaTime(), false, jump);
    jump = false;
}

void PlayerMovement::SwordAttack() {
    animator->setTrigger("hit");
    engine::Sound::play("sword_swing");
}

void PlayerMovement::BowShoot() {
    // The count drops before the test, so 2 becomes 1 and shoots, while 1 becomes 0 and does not.
    BowUse -= 1;
    if (BowUse < 1) return;
    animator->setTrigger("bowhit");
    engine::Sound::play("arrow_shot");
}

void PlayerMovement::RewardAd4Bow() {
    // The callback needs no captures because both values are static; it overwrites rather than
    // adds, so 25 arrows would also become 18.
    ad.rewardedButtonWithReward([] {
        Attack::health4player = 180;
        BowUse = 18;
    });
}

void PlayerMovement::VideoAd() { ad.interstitialButton(); }

void PlayerMovement::BannerAd() { ad.banner(); }
