#pragma once

#include "engine/reflect.h"

/// Writes the live level's heading ("Level 12 · Roots and Ropes") into the Text on its
/// entity once, when the level is built (the map's title is known by then).
class LevelHeadingText final : public engine::Component {
    SB_COMPONENT(LevelHeadingText)
public:
    void onCreate() override;
};
