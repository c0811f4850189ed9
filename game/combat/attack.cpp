/*
 * Takes health from the hero on contact and reloads the current level when it runs out. Health and
 * class are static, so all attackers draw on one total and a scene load does not reset it; the
 * refill is therefore written here by hand.
 */
#include "game/combat/attack.h"

#include <array>

#include "engine/audio/sound.h"
#include "engine/physics/collider2d.h"
#include "engine/world.h"
#include "game/combat/hit_effect.h"
#include "game/player/player_movement.h"

std::int32_t Attack::health4player = 80;
std::int32_t Attack::SkinSelect = 0;

SB_REGISTER(Attack)
void Attack::describe(engine::Reflect<Attack>& r) {
    r.staticField("health4player", &Attack::health4player)
        .staticField("SkinSelect", &Attack::SkinSelect)
        .field("PlayerHurt", &Attack::PlayerHurt)
        .method("RewardAdHealth", &Attack::RewardAdHealth);
}

std::int32_t Attack::refillFor(std::int32_t healthClass) {
    // Health classes 1 to 6; anything else, the initial 0 included, refills to 80.
    static constexpr std::array<std::int32_t, 7> kRefill{80, 90, 100, 110, 120, 130, 140};
    // The range test comes before the indexing, so a class such as -1 or 7 does not read outside
    // the table; class 3 gives 110.
    return healthClass >= 1 && healthClass <= 6 ? kRefill[healthClass] : kRefill[0];
}

void Attack::onTriggerEnter(engine::Collider2D& other) {
    // Only the hero's body counts, by its exact name; its children and others do not.
    if (other.entity().name() != "PlayerMovement") return;
    spawnHitEffect(world(), PlayerHurt, entity());
    engine::Sound::play("hurt");
    health4player -= kDamage;
    // Health must stay a multiple of kDamage to meet this test: 80 reaches 0 on the eighth
    // contact, while 85 would go from 5 to -5 and pass it by.
    if (health4player != 0) return;
    world().loadScene(world().currentBuildIndex());
    PlayerMovement::BowUse = 9;
    health4player = refillFor(SkinSelect);
}

void Attack::RewardAdHealth() {
    PlayerMovement::BowUse = 18;
    health4player = 200;
}
