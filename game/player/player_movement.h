#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// The hero's input: axis and jump to the character controller, sword and bow buttons.
class PlayerMovement final : public engine::Component {
    SB_COMPONENT(PlayerMovement)
public:
    /// Arrows left; no lower bound (the display shows 0 below it).
    static std::int32_t BowUse;
    /// Factor from the horizontal axis to the move value.
    static float runSpeed;
};
