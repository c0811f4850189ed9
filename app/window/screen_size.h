#pragma once

#include <SDL.h>

#include "engine/math.h"
#include "engine/ui/canvas_view.h"

namespace app {

/// The window in its two measures: window coordinates (mouse events) and the
/// renderer's pixels (drawing, the canvas). They differ on high-density screens.
struct ScreenSize {
    int windowWidth = 1280;
    int windowHeight = 720;
    int outputWidth = 1280;
    int outputHeight = 720;

    static ScreenSize of(SDL_Window* window, SDL_Renderer* renderer);

    /// A point in window coordinates, in renderer pixels.
    engine::Vec2 windowToOutput(float x, float y) const;
    /// A point given as fractions (0..1) of the window (touch fingers), in renderer pixels.
    engine::Vec2 fractionToOutput(float x, float y) const;
    engine::CanvasView canvas() const;
};

}  // namespace app
