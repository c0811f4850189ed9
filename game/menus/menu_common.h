#pragma once

#include "engine/entity.h"

namespace menus {

/// Switches a menu object on or off; a reference left empty in the scene switches nothing.
inline void setActive(const engine::EntityHandle& object, bool active) {
    if (engine::Entity* e = object.get()) e->setActive(active);
}

}  // namespace menus
