/*
 * Picks the SDL destroy call by pointer type; unique_ptr invokes these operators for non-null
 * pointers only.
 */
#include "engine/render/sdl_ptr.h"

#include <SDL.h>

namespace engine {

void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
// SDL destroys a renderer's textures with it, so release each TexturePtr first.
void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

}  // namespace engine
