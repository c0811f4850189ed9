/*
 * Registers the rectangle component and resolves its anchors, size, pivot and position against a
 * parent rectangle.
 */
#include "engine/ui/ui_rect.h"

namespace engine {

SB_REGISTER(UiRect)
void UiRect::describe(Reflect<UiRect>& r) {
    r.field("anchorMin", &UiRect::anchorMin)
        .field("anchorMax", &UiRect::anchorMax)
        .field("position", &UiRect::position)
        .field("size", &UiRect::size)
        .field("pivot", &UiRect::pivot);
}

Rect UiRect::layout(const Rect& parent) const {
    const float left = parent.x + anchorMin.x * parent.w;
    const float right = parent.x + anchorMax.x * parent.w;
    const float top = parent.y + anchorMin.y * parent.h;
    const float bottom = parent.y + anchorMax.y * parent.h;
    const float w = right - left + size.x;
    const float h = bottom - top + size.y;
    // With anchors and pivot at (1, 1), position (-20, -20) and size 100x100 in a 1280x720 parent
    // at (0, 0), the pivot lands on (1260, 700) and the rect starts at (1160, 600).
    const float pivotX = left + (right - left) * pivot.x + position.x;
    const float pivotY = top + (bottom - top) * pivot.y + position.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

}  // namespace engine
