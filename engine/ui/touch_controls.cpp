/*
 * Registers the on-screen control components and their fields, which uiTarget and UiPointers read
 * when a pointer lands.
 */
#include "engine/ui/touch_controls.h"

namespace engine {

SB_REGISTER(TouchAxisPad)
void TouchAxisPad::describe(Reflect<TouchAxisPad>& r) {
    r.field("axis", &TouchAxisPad::axis)
        .field("value", &TouchAxisPad::value, -1.0, 1.0)
        .field("hitPadding", &TouchAxisPad::hitPadding);
}

SB_REGISTER(TouchButton)
void TouchButton::describe(Reflect<TouchButton>& r) {
    r.field("button", &TouchButton::button).field("hitPadding", &TouchButton::hitPadding);
}

// Has no fields: its mere presence lets collectUi skip the subtree.
SB_REGISTER(TouchOverlay)
void TouchOverlay::describe(Reflect<TouchOverlay>&) {}

}  // namespace engine
