#pragma once

#include "engine/reflect.h"

/// The main menu's way home: closes the level select pages and the skin panel and shows
/// the first menu panel again, from a button or the back key.
class BackToMenu final : public engine::Component {
    SB_COMPONENT(BackToMenu)
public:
    void ToMenu();
    /// The back key returns to the first panel from any other.
    void onUpdate() override;

private:
    engine::EntityHandle Menu, NextPanel, PreviousPanel, SkipPanel;
};
