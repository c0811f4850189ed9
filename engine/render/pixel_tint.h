#pragma once

#include "engine/render/color.h"

struct SDL_Surface;

namespace engine {

/// Multiplies each pixel of a 32-bit ARGB surface by a tint, channel by channel and
/// alpha too, as SDL's colour and alpha mods would draw it (c * mod / 255): a copy
/// tinted once blits as fast as an untinted one.
void multiplyPixels(SDL_Surface& argb, Color tint);

}  // namespace engine
