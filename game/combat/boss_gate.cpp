#include "game/combat/boss_gate.h"

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/world.h"

SB_REGISTER(BossGate)
void BossGate::describe(engine::Reflect<BossGate>& r) {
    r.field("boss", &BossGate::boss).field("bossObject", &BossGate::bossObject);
}

void BossGate::onStart() {
    // The level is complete when the first frame starts, as the hit table binds it. Only
    // an enemy is ever defeated: a gate waiting for the hero, itself or a menu would stand
    // for ever.
    engine::Entity* found = world().findByName(boss);
    if (found && found->tag() == "Enemy") {
        bossObject = found->handle();
        return;
    }
    engine::log("warning: scene " + std::to_string(world().currentBuildIndex()) + ": gate \"" +
                entity().name() + "\" waits for \"" + boss + "\", which is " +
                (found ? "not an enemy" : "not in the level") + "; it opens at once");
}

void BossGate::onUpdate() {
    const engine::Entity* held = bossObject.get();
    // A boss already marked for removal counts as gone too, so the gate does not wait for the
    // removal itself.
    if (!held || held->markedForRemoval()) world().destroy(entity());
}
