#pragma once

#include "engine/entity.h"

namespace menus {

/// The virtual button of the back key (Escape, a phone's back button, a controller's start).
inline constexpr const char* kBackButton = "Back";

/// Switches a menu object on or off; a reference left empty in the scene switches nothing.
inline void setActive(const engine::EntityHandle& object, bool active) {
    if (engine::Entity* e = object.get()) e->setActive(active);
}

}  // namespace menus
