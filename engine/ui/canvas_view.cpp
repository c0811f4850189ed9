/*
 * Converts between screen pixels and canvas units with one uniform scale and a centring offset,
 * both fixed at construction.
 */
#include "engine/ui/canvas_view.h"

#include <algorithm>
#include <cassert>

namespace engine {

CanvasView::CanvasView(float screenWidth, float screenHeight) {
    assert(screenWidth > 0 && screenHeight > 0 && "a canvas needs a screen of some size");
    // On a 1600x720 screen the ratios are 1.25 and 1, so the scale is 1, the origin (160, 0), and
    // the bounds start at x = -160 and are 1600 wide.
    scale_ = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
    origin_ = {(screenWidth - kReferenceWidth * scale_) / 2,
               (screenHeight - kReferenceHeight * scale_) / 2};
    bounds_ = {-origin_.x / scale_, -origin_.y / scale_, screenWidth / scale_,
               screenHeight / scale_};
}

Vec2 CanvasView::toCanvas(Vec2 screen) const {
    return {(screen.x - origin_.x) / scale_, (screen.y - origin_.y) / scale_};
}

Vec2 CanvasView::toScreen(Vec2 canvas) const {
    return {origin_.x + canvas.x * scale_, origin_.y + canvas.y * scale_};
}

Rect CanvasView::toScreen(const Rect& canvas) const {
    const Vec2 p = toScreen(Vec2{canvas.x, canvas.y});
    return {p.x, p.y, canvas.w * scale_, canvas.h * scale_};
}

}  // namespace engine
