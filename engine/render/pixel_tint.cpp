/*
 * Scales channels in place by truncating integer maths, leaving the surface unchanged if it cannot
 * be locked.
 */
#include "engine/render/pixel_tint.h"

#include <SDL_surface.h>

namespace engine {

void multiplyPixels(SDL_Surface& argb, Color tint) {
    if (SDL_LockSurface(&argb) != 0) return;
    auto times = [](Uint32 c, int shift, Uint32 mod) {
        // A channel of 200 under a mod of 128 gives 25600 / 255 = 100, shifted back into place.
        return ((c >> shift & 0xFF) * mod / 255) << shift;
    };
    for (int y = 0; y < argb.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb.pixels) + y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) {
            const Uint32 p = row[x];
            row[x] = times(p, 24, tint.a) | times(p, 16, tint.r) | times(p, 8, tint.g) |
                     times(p, 0, tint.b);
        }
    }
    SDL_UnlockSurface(&argb);
}

}  // namespace engine
