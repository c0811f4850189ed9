#pragma once

#include <string>

#include "engine/entity.h"
#include "engine/reflect.h"

/// Shows what to press for `action` (one of engine::InputBindings::kActions) on a
/// keycap: the bound key or pad button while a keyboard or pad is in use, in the Text
/// of `cap`, which it switches off with touch, where the button itself is the control.
/// The cap is made as wide as its name. Follows rebinding and a change of input at once.
class ControlHint final : public engine::Component {
    SB_COMPONENT(ControlHint)
public:
    void onUpdate() override;

    std::string action;
    engine::EntityHandle cap;
    /// Canvas units a character of the name takes, and the room beside the name.
    float charWidth = 11.0f;
    float padding = 14.0f;
};
