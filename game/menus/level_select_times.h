#pragma once

#include <array>
#include <optional>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "game/menus/main_manu_control_script.h"

/// Shows each open level button's best time on its label "Best" (button "LevelK" starts
/// build index K + 1). The times are read once per visit of the main menu; a button
/// opened or closed during the visit (a reward) shows or hides its time at once.
class LevelSelectTimes final : public engine::Component {
    SB_COMPONENT(LevelSelectTimes)
public:
    void onStart() override;
    void onUpdate() override;

private:
    /// The level select pages holding the buttons "Level1" .. "Level69".
    engine::EntityHandle page1;
    engine::EntityHandle page2;

    struct Slot {
        engine::Handle<engine::Button> button;
        engine::Handle<engine::Text> label;
        std::optional<int> bestMs;
    };
    std::array<Slot, MainManuControlScript::kButtonCount> slots_;
};
