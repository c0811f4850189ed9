#pragma once

#include "engine/reflect.h"

class QuitPrompt;

/// The main menu's way home: closes the level select pages and the skin panel and shows
/// the first menu panel again, from a button or the back key. The back key on the first
/// panel asks whether to quit (`quitPrompt`, may be empty), and answers no while asked.
class BackToMenu final : public engine::Component {
    SB_COMPONENT(BackToMenu)
public:
    void ToMenu();
    /// The back key returns to the first panel from any other.
    void onUpdate() override;

    engine::Handle<QuitPrompt> quitPrompt;

private:
    engine::EntityHandle Menu, NextPanel, PreviousPanel, SkipPanel;
};
