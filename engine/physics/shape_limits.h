#pragma once

// What the collider sources share: the smallest shape Box2D collides reliably, and
// the fault line for a shape that stays out of the world.

#include <box2d/box2d.h>

#include <string>

#include "engine/component.h"
#include "engine/entity.h"
#include "engine/log.h"
#include "engine/reflect.h"

namespace engine {

/// Half a box side, a circle's radius or an edge's length, in units.
inline constexpr float kMinHalfExtent = b2_linearSlop;

inline std::string unitsText(float v) { return formatValue(FieldValue(v)); }

/// Logs that `collider` stays out of the physics world, and why.
inline void logShapeFault(const Component& collider, const std::string& why) {
    log(collider.classInfo().name + " on '" + collider.entity().name() + "': " + why +
        "; it stays out of the physics world");
}

}  // namespace engine
