#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// Contact damage: the hero's body entering this object's trigger costs 10 health and
/// spawns a hit effect; at exactly 0 the level restarts with arrows and health refilled.
/// Also the owner of the hero's health and health class (the run state).
class Attack final : public engine::Component {
    SB_COMPONENT(Attack)
public:
    /// The hero's health in play; every value stored is a multiple of 10.
    static std::int32_t health4player;
    /// Health class: picks the refill after the health runs out (0, 1, 2, 3, 5 or 6).
    static std::int32_t SkinSelect;

    /// Damage per contact.
    static constexpr std::int32_t kDamage = 10;
    /// Health after a restart for a health class (80 for classes outside 1 to 6).
    static std::int32_t refillFor(std::int32_t healthClass);

    void onTriggerEnter(engine::Collider2D& other) override;
    /// Reward button: 18 arrows, then 200 health; replaces, does not add.
    void RewardAdHealth();

private:
    /// Hit effect spawned at this object's (x + 1, y, 0) on each contact; may be unset.
    engine::TemplateRef PlayerHurt;
};
