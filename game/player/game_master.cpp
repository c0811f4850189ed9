#include "game/player/game_master.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"
#include "game/player/player.h"

engine::Handle<GameMaster> GameMaster::gm;

SB_REGISTER(GameMaster)
void GameMaster::describe(engine::Reflect<GameMaster>& r) {
    r.field("playerPrefab", &GameMaster::playerPrefab)
        .field("spawnPoint", &GameMaster::spawnPoint)
        .field("spawnDelay", &GameMaster::spawnDelay)
        .field("gameWonObject", &GameMaster::gameWonObject)
        // The end of the game as the console and buttons reach it: "Game Won", then the
        // scene's object; with none set, the line alone.
        .methodFn("EndGame", engine::MethodInfo::Arg::None,
                  [](GameMaster& self, int) {
                      if (engine::Entity* object = self.gameWonObject.get()) {
                          EndGame(*object);
                      } else {
                          engine::logInfo("Game Won");
                      }
                  })
        // An entry point for scene logic and the console: kills the hero found by tag.
        .methodFn("KillPlayer", engine::MethodInfo::Arg::None, [](GameMaster& self, int) {
            if (engine::Entity* hero = self.world().findWithTag("Player"))
                if (Player* player = hero->get<Player>()) KillPlayer(*player);
        });
    // Read by the console: `get GameMaster.gm` names the game master's entity.
    r.staticField("gm", &GameMaster::gm);
}

void GameMaster::onStart() {
    // Nothing else assigns gm, and KillPlayer needs it: the level's master is it.
    gm = this;
    AdManagerAdmob::requestBanner();
}

engine::Routine GameMaster::RespawnPlayer() {
    co_await engine::waitSeconds(static_cast<float>(spawnDelay));
    const engine::Entity* at = spawnPoint.get();
    if (playerPrefab && at) world().instantiate(playerPrefab, at->position());
}

void GameMaster::KillPlayer(Player& player) {
    player.world().destroy(player.entity());
    if (GameMaster* master = gm.get()) master->startRoutine(master->RespawnPlayer());
}

void GameMaster::EndGame(engine::Entity& gameOject) {
    engine::logInfo("Game Won");
    gameOject.setActive(true);
}
