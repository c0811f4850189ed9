#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect.h"
#include "engine/ui/button.h"

/// A completion flag for one visit of its scene, which can make one button interactable.
class LEVELCONTROLLERFINALESCRIPT final : public engine::Component {
    SB_COMPONENT(LEVELCONTROLLERFINALESCRIPT)
public:
    void LevelComplete();
    /// Makes b3 interactable once the level is complete; never the other way.
    void CheckIfCompleted();

private:
    std::int32_t sceneIndex = 0;
    std::array<std::int32_t, 1> levelcompleted{0};
    engine::Handle<engine::Button> b3, b4, b5, b6;
};
