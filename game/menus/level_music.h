#pragma once

#include "engine/reflect.h"

/// Sits before a level's MusicPlayer on the same entity and gives it its world's track
/// ("music/forest.ogg") before it starts, so every level of a world plays the same loop
/// and a retry or the next level of the world carries on with it.
class LevelMusic final : public engine::Component {
    SB_COMPONENT(LevelMusic)
public:
    void onCreate() override;
};
