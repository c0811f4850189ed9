#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// The end-of-level menu's three actions; each restores normal speed first and asks
/// for an interstitial.
class GameOverUI final : public engine::Component {
    SB_COMPONENT(GameOverUI)
public:
    void Quit();
    /// Loads the following build index; past the last scene, the main menu.
    void NextLevel();
    void Retry();

private:
    std::int32_t sceneIndex = 0;
};
