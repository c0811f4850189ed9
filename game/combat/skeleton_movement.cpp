/*
 * Finds the hero once by tag, then measures the signed x distance every frame and chooses between
 * doing nothing, walking and turning, or turning alone.
 */
#include "game/combat/skeleton_movement.h"

#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/enemy_steering.h"

SB_REGISTER(SkeletonMovement)
void SkeletonMovement::describe(engine::Reflect<SkeletonMovement>& r) {
    r.field("speed", &SkeletonMovement::speed)
        .field("target", &SkeletonMovement::target)
        .field("distancediff", &SkeletonMovement::distancediff);
}

void SkeletonMovement::onStart() { target = world().findWithTag("Player"); }

void SkeletonMovement::onUpdate() {
    engine::Entity* hero = target.get();
    if (!hero) return;
    distancediff = signedDistance(entity(), *hero);
    // The distance is signed: at 25 nothing happens, at 15 it walks and turns, at 8 and also at
    // -30 it only turns.
    if (distancediff > kReach) return;
    if (distancediff > kStandOff) moveToward(entity(), *hero, speed * engine::Time::deltaTime());
    faceToward(entity(), *hero);
}
