#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect.h"
#include "game/combat/enemy_slots.h"

/// The hero's strikes: sits on the hero's hit box. Keeps one health counter per enemy
/// slot of the level; each strike on an enemy named after a slot spawns a hit effect,
/// takes 5, and removes the slot's object when the counter reaches exactly 0.
class PlayerHit final : public engine::Component {
    SB_COMPONENT(PlayerHit)
public:
    static constexpr std::int32_t kDamage = 5;

    PlayerHit();
    /// Binds slots left unset to the level's enemies by name, warning about enemies
    /// whose name matches no slot and slot names used twice.
    void onStart() override;
    void onTriggerEnter(engine::Collider2D& other) override;

    std::int32_t health(int row) const { return health_[row]; }
    engine::Entity* object(int row) const { return objects_[row].get(); }

private:
    // Indexed by hit-table row; registered under the counter and object field names.
    std::array<std::int32_t, kEnemySlotCount> health_;
    engine::TemplateRef hitPicture;
    std::array<engine::EntityHandle, kEnemySlotCount> objects_;
};
