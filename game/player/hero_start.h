#pragma once

#include "engine/reflect.h"

/// Where a map starts its hero: a point on the map's Objects layer (class "level/start").
/// The scene has made the hero and the spawn point already; this moves both to its own
/// place before the level's first frame, so the camera starts there and respawns come
/// back to it. A map without one keeps the scene's start.
class HeroStart final : public engine::Component {
    SB_COMPONENT(HeroStart)
public:
    engine::EntityHandle hero;
    engine::EntityHandle spawnPoint;

    void onCreate() override;
};
