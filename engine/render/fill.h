#pragma once

#include <SDL_rect.h>

#include "engine/render/color.h"

struct SDL_Renderer;

namespace engine {

/// Fills a rectangle (nullptr: the whole target) with a colour over what is drawn, as
/// blending draws it. A fully transparent colour draws nothing and an opaque one is
/// filled without blending: the software renderer's blended fill costs as much per
/// pixel as many plain ones, and a full-screen fade at rest would pay it every frame.
void fillRect(SDL_Renderer* renderer, Color color, const SDL_Rect* rect);

}  // namespace engine
