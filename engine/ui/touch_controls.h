#pragma once

#include <string>

#include "engine/input.h"
#include "engine/reflect.h"

namespace engine {

/// An on-screen pad that holds a virtual axis while a finger (or the mouse) rests on
/// it: the left pad holds "Horizontal" at -1, the right one at +1. A finger may slide
/// from one pad to another. Pads of the same axis held at once add up (clamped).
/// Needs a UiRect; draw it with an Image.
class TouchAxisPad final : public Component {
    SB_COMPONENT(TouchAxisPad)
public:
    std::string axis = kHorizontalAxis;
    /// The axis value while held, -1..1.
    float value = 1.0f;
    /// Canvas units added on every side of the UiRect for hits.
    float hitPadding = 0.0f;
};

/// An on-screen button that presses a virtual button ("Jump") when a finger lands on it.
/// Needs a UiRect; draw it with an Image.
class TouchButton final : public Component {
    SB_COMPONENT(TouchButton)
public:
    std::string button = kJumpButton;
    /// Canvas units added on every side of the UiRect for hits.
    float hitPadding = 0.0f;
};

/// Marks the root of the on-screen controls: the subtree is hidden (not drawn, not
/// touchable) while a game controller is in use, and shows again on the next touch.
class TouchOverlay final : public Component {
    SB_COMPONENT(TouchOverlay)
};

}  // namespace engine
