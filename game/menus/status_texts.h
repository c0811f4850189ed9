#pragma once

#include "engine/reflect.h"
#include "engine/ui/button.h"

/// Shows "HEALTH " and the hero's health on its own label, every frame.
class LivesArrowTracker final : public engine::Component {
    SB_COMPONENT(LivesArrowTracker)
public:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Handle<engine::Text> livestext;
};

/// Shows "ARROWS " and the arrows left on its own label, every frame ("ARROWS 0" below 0).
class arrowsleft final : public engine::Component {
    SB_COMPONENT(arrowsleft)
public:
    void onCreate() override;
    void onUpdate() override;

private:
    engine::Handle<engine::Text> livestext;
};
