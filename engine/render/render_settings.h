#pragma once

namespace engine {

/// Switches for what every frame draws, shared by the window and offscreen shots.
struct RenderSettings {
    /// Outlines of the colliders in the physics world over the world, under the UI
    /// (the window toggles it on F1): solid ones green on static bodies and cyan on
    /// moving ones, triggers yellow.
    static inline bool showColliders = false;
};

}  // namespace engine
