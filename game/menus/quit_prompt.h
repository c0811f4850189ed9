#pragma once

#include "engine/reflect.h"

/// "Quit Swordbow?" on the main menu: the back key on the first panel asks, yes ends the
/// game, no (the focus starts there) or the back key again closes the question. On a
/// phone the back key on the first panel leaves at once, as that platform expects.
class QuitPrompt final : public engine::Component {
    SB_COMPONENT(QuitPrompt)
public:
    void Ask();
    void No();
    void Yes();
    bool asking() const;

private:
    engine::EntityHandle Prompt;
};
