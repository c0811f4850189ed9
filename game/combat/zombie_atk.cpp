/*
 * Chases the hero found by tag at start, with one signed distance test and one step per frame.
 */
#include "game/combat/zombie_atk.h"

#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/enemy_steering.h"

SB_REGISTER(ZombieAtk)
void ZombieAtk::describe(engine::Reflect<ZombieAtk>& r) {
    r.field("speed", &ZombieAtk::speed)
        .field("target", &ZombieAtk::target)
        .field("distancediff", &ZombieAtk::distancediff);
}

void ZombieAtk::onStart() { target = world().findWithTag("Player"); }

void ZombieAtk::onUpdate() {
    engine::Entity* hero = target.get();
    if (!hero) return;
    distancediff = signedDistance(entity(), *hero);
    // Distances of 20 and -300 both pass; 25 does not.
    if (distancediff > kReach) return;
    // Moving comes first so that faceToward judges the new position; a step landing on the hero
    // leaves equal x and so a scale of +1.
    moveToward(entity(), *hero, speed * engine::Time::deltaTime());
    faceToward(entity(), *hero);
}
