#pragma once

#include "engine/reflect.h"

namespace engine {

/// Switches for what every frame draws, shared by the window and offscreen shots. A
/// component only so that its class-wide fields register for the console
/// (`set RenderSettings.showColliders true`); it does nothing on an entity.
class RenderSettings final : public Component {
    SB_COMPONENT(RenderSettings)
public:
    /// Outlines of the colliders in the physics world over the world, under the UI
    /// (the window toggles it on F1): solid ones green on static bodies and cyan on
    /// moving ones, triggers yellow.
    static inline bool showColliders = false;
};

}  // namespace engine
