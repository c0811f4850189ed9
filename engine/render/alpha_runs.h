#pragma once

#include <SDL_rect.h>

#include <vector>

struct SDL_Surface;

namespace engine {

/// A rectangle of an image and how it blends: every pixel opaque (copied without
/// blending), or some see-through (blended).
struct AlphaRun {
    SDL_Rect rect;
    bool opaque = false;
    friend bool operator==(const AlphaRun& a, const AlphaRun& b) {
        return SDL_RectEquals(&a.rect, &b.rect) && a.opaque == b.opaque;
    }
};

/// A part of a 32-bit ARGB image split for the software renderer, where a blended pixel
/// costs several copied ones and a skipped one nothing: rectangles that do not overlap
/// and hold every pixel of the part that is not fully transparent, the opaque ones
/// marked. Fully transparent stretches are left out. Rows are taken in bands of a few
/// pixels and the bands alike are joined, so an opaque block is one rectangle.
std::vector<AlphaRun> alphaRuns(const SDL_Surface& argb, const SDL_Rect& part);

}  // namespace engine
