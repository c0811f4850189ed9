#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// Contact damage to the hero; owner of the hero's health and health class.
class Attack final : public engine::Component {
    SB_COMPONENT(Attack)
public:
    /// The hero's health in play; every value stored is a multiple of 10.
    static std::int32_t health4player;
    /// Health class: picks the refill after the health runs out (0, 1, 2, 3, 5 or 6).
    static std::int32_t SkinSelect;
};
