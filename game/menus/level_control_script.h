#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// The level's progress keeper, one per level scene: records the level as won under
/// "LevelPassed" (only upwards), or after the last level returns to the main menu.
class LevelControlScript final : public engine::Component {
    SB_COMPONENT(LevelControlScript)
public:
    /// The registered keeper; reads empty once its entity is gone.
    static engine::Handle<LevelControlScript> instance;
    /// The build index after whose win the game returns to the main menu.
    static constexpr std::int32_t kLastLevel = 71;
    static constexpr const char* kProgressKey = "LevelPassed";

    void onStart() override;
    /// Called every frame the hero stands at or beyond the end line.
    void youWin();

private:
    void loadMainMenu();
    std::int32_t sceneIndex = 0;
    /// The stored progress as read when this keeper first ran.
    std::int32_t levelPassed = 0;
    bool won_ = false;
};
