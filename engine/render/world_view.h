#pragma once

#include <SDL.h>

#include "engine/math.h"

namespace engine {

/// Maps world units (y up) onto the screen (pixels, y down) for one frame: the
/// camera's centre sits in the middle of the screen and `viewHeight` world units fill
/// its height, so wider screens see more of the level, never less.
struct WorldView {
    Vec2 centre;
    float pixelsPerUnit = 64.0f;
    int screenWidth = 1280;
    int screenHeight = 720;

    Vec2 toScreen(Vec2 world) const {
        return {(world.x - centre.x) * pixelsPerUnit + screenWidth * 0.5f,
                screenHeight * 0.5f - (world.y - centre.y) * pixelsPerUnit};
    }
    /// Whole-pixel screen rectangle of the world box [min, max]; neighbouring boxes
    /// share their edges exactly, so tiles show no seams.
    SDL_Rect toScreen(Vec2 min, Vec2 max) const;
    /// Whether a screen rectangle shows on the screen at all.
    bool visible(const SDL_Rect& r) const {
        return r.x < screenWidth && r.y < screenHeight && r.x + r.w > 0 && r.y + r.h > 0;
    }
    /// World width seen on this screen.
    float viewWidth() const { return screenWidth / pixelsPerUnit; }
};

}  // namespace engine
