/*
 * Sets the renderer's blend mode and draw colour before filling and leaves both changed, so later
 * draws set their own.
 */
#include "engine/render/fill.h"

#include <SDL_render.h>

namespace engine {

void fillRect(SDL_Renderer* renderer, Color color, const SDL_Rect* rect) {
    if (color.a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, rect);
}

}  // namespace engine
