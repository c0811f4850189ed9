#pragma once

#include <string>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"

class MainManuControlScript;

/// Keeps the level select's reward button honest, every frame: it promises the unlock
/// only while a press would grant it, and asks for a video once the shown progress is
/// past that.
class RewardUnlockLabel final : public engine::Component {
    SB_COMPONENT(RewardUnlockLabel)
public:
    void onUpdate() override;

private:
    engine::Handle<MainManuControlScript> levelSelect;
    engine::Handle<engine::Text> label;
    std::string unlockText = "UNLOCK LEVELS 2 - 11";
    std::string watchText = "WATCH AN AD";
};
