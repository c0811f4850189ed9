#pragma once

#include "engine/reflect.h"

/// The pause menu, the music switch and the two reward buttons of a level.
class Script4Pause final : public engine::Component {
    SB_COMPONENT(Script4Pause)
public:
    /// Whether the music object is meant to be active; flips with every switch press.
    bool musicactive = true;

    void Pause();
    /// Always back to time scale 1 (not to a value saved by Pause).
    void Unpause();
    void musicactivate();
    /// Asks for an interstitial, then sets the arrows to exactly 12.
    void BowReward();
    /// Asks for an interstitial, then sets the health to exactly 130.
    void HealthReward();
    /// The back key: opens the pause panel, or closes it while it shows. "Pause" (the
    /// window lost the focus) only opens it.
    void onUpdate() override;

    /// A menu that covers the level (the end-of-level menu); while it shows, the back key
    /// leaves the pause menu alone. May be empty.
    engine::EntityHandle backKeyIdleWhile;

private:
    engine::EntityHandle PausePanel;
    engine::EntityHandle PauseBTN;
    engine::EntityHandle Music1;
};
