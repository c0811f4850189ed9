#pragma once

#include <cstdint>

#include "engine/reflect.h"

class Player;

/// The level's game master: requests the banner when the level starts, respawns the
/// hero after a delay, and offers the kill and end-of-game entry points.
class GameMaster final : public engine::Component {
    SB_COMPONENT(GameMaster)
public:
    /// The game master that runs respawns for KillPlayer; the level's sets itself.
    static engine::Handle<GameMaster> gm;

    engine::TemplateRef playerPrefab;
    engine::EntityHandle spawnPoint;
    /// Game seconds between KillPlayer and the respawn.
    std::int32_t spawnDelay = 2;
    /// What the console's and buttons' EndGame (no argument) activates; EndGame takes an
    /// object, which neither can pass.
    engine::EntityHandle gameWonObject;

    void onStart() override;
    /// The respawn routine, not yet running: start it with startRoutine.
    engine::Routine RespawnPlayer();
    /// Removes the hero and has `gm` respawn one.
    static void KillPlayer(Player& player);
    /// Logs "Game Won", then activates the object.
    static void EndGame(engine::Entity& gameOject);
};
