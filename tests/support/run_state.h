#pragma once

// The run state (health, health class, arrows, run speed, chosen skin) is class-wide and
// lives as long as the process, which every test in an executable shares.

#include <cstdint>
#include <stdexcept>

#include "engine/reflect.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"

namespace support {

/// The chosen skin, private to its class, reached as the console reaches it.
inline engine::StaticFieldInfo& skincounterField() {
    auto* f = engine::Registry::instance().findStatic("skinchangingscript.skincounter");
    if (!f) throw std::runtime_error("skinchangingscript.skincounter is not registered");
    return const_cast<engine::StaticFieldInfo&>(*f);
}

/// Puts the run state back to a fresh process's values.
inline void resetRunState() {
    Attack::health4player = 80;
    Attack::SkinSelect = 0;
    PlayerMovement::BowUse = 9;
    PlayerMovement::runSpeed = 100.0f;
    skincounterField().set(engine::FieldValue(std::int32_t{1}));
}

}  // namespace support
