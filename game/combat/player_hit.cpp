#include "game/combat/player_hit.h"

#include <string>

#include "engine/audio/sound.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/world.h"
#include "game/combat/hit_effect.h"

namespace {
// The fields are registered in the order the class declares them, which differs from
// the hit table's order: counters, then the effect, then the objects.
constexpr std::array<const char*, 7> kCounterOrder{
    "Zombie", "EnderMan", "Ghast", "Blaze", "WitherBoss", "Skeleton", "BlackSkeleton"};
constexpr std::array<const char*, 7> kObjectOrder{
    "Zombie", "EnderMan", "Ghast", "BlackSkeleton", "Skeleton", "WitherBoss", "Blaze"};

template <class Each>
void inKindOrder(const std::array<const char*, 7>& order, Each each) {
    for (const char* kindName : order)
        for (int row = 0; row < kEnemySlotCount; ++row)
            if (std::string_view(enemySlots()[row].kind->slotName) == kindName) each(row);
}

// Enemies carry this tag; the level's other objects are not checked against the slots.
constexpr const char* kEnemyTag = "Enemy";
}  // namespace

SB_REGISTER(PlayerHit)
void PlayerHit::describe(engine::Reflect<PlayerHit>& r) {
    inKindOrder(kCounterOrder, [&](int row) {
        r.fieldAt<std::int32_t>(enemySlots()[row].counterField().c_str(),
                                [row](PlayerHit& p) -> std::int32_t& { return p.health_[row]; });
    });
    r.field("hitPicture", &PlayerHit::hitPicture);
    inKindOrder(kObjectOrder, [&](int row) {
        r.fieldAt<engine::EntityHandle>(
            enemySlots()[row].objectField().c_str(),
            [row](PlayerHit& p) -> engine::EntityHandle& { return p.objects_[row]; });
    });
}

PlayerHit::PlayerHit() {
    for (int row = 0; row < kEnemySlotCount; ++row) health_[row] = enemySlots()[row].kind->health;
}

void PlayerHit::onStart() {
    // The scene is complete when the first frame starts, so this is the level's load as
    // far as the designer can tell; enemies instantiated later are not bound.
    const std::string where =
        "warning: scene " + std::to_string(world().currentBuildIndex()) + ": ";
    std::array<int, kEnemySlotCount> uses{};
    for (const auto& e : world().entities()) {
        if (e->parent() || e->tag() != kEnemyTag || e->markedForRemoval()) continue;
        const int row = enemySlotByName(e->name());
        if (row < 0) {
            engine::log(where + "enemy \"" + e->name() +
                        "\" matches no hit slot; strikes on it count for nothing");
            continue;
        }
        if (++uses[row] == 1 && !objects_[row]) objects_[row] = e->handle();
    }
    for (int row = 0; row < kEnemySlotCount; ++row) {
        if (uses[row] < 2) continue;
        engine::log(where + "hit slot \"" + enemySlotNames()[row] + "\" is used by " +
                    std::to_string(uses[row]) +
                    " enemies; they share one health, and only the slot's object is removed");
    }
}

void PlayerHit::onTriggerEnter(engine::Collider2D& other) {
    // Slot names are unique, so at most one row matches.
    const int row = enemySlotByName(other.entity().name());
    if (row < 0) return;
    spawnHitEffect(world(), hitPicture, entity());
    // The bow's animation shows the arrow on the hit box while it carries the strike.
    const engine::Entity* arrow = entity().child("Arrow");
    engine::Sound::play(arrow && arrow->activeSelf() ? "arrow_hit" : "sword_hit");
    health_[row] -= kDamage;
    if (health_[row] != 0) return;
    // An unset slot removes nothing.
    if (engine::Entity* target = objects_[row].get()) {
        world().destroy(*target);
        engine::Sound::play("enemy_defeated");
    }
}
