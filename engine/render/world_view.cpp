/*
 * Turns a world box into a screen rectangle by converting two opposite corners and rounding each.
 */
#include "engine/render/world_view.h"

#include <cmath>

namespace engine {

SDL_Rect WorldView::toScreen(Vec2 min, Vec2 max) const {
    // The y axis flips, so the box's highest y gives the top edge.
    const Vec2 topLeft = toScreen(Vec2{min.x, max.y});
    const Vec2 bottomRight = toScreen(Vec2{max.x, min.y});
    const int x0 = static_cast<int>(std::lround(topLeft.x));
    const int y0 = static_cast<int>(std::lround(topLeft.y));
    const int x1 = static_cast<int>(std::lround(bottomRight.x));
    const int y1 = static_cast<int>(std::lround(bottomRight.y));
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
