#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"

/// Shows whether a level button is open, every frame: a padlock and a dimmed number
/// while the button is not interactable, the plain number once it is.
class LockedLevelLook final : public engine::Component {
    SB_COMPONENT(LockedLevelLook)
public:
    void onUpdate() override;

private:
    engine::Handle<engine::Button> button;
    engine::EntityHandle padlock;
    engine::Handle<engine::Text> number;
    std::string openColor = "#FFFFFF";
    std::string lockedColor = "#8098A8BC";
};
