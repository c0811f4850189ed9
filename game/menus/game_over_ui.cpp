/*
 * Leaves the finished level by build index: to scene 0, to the following scene, or to the current
 * one again.
 */
#include "game/menus/game_over_ui.h"

#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"

SB_REGISTER(GameOverUI)
void GameOverUI::describe(engine::Reflect<GameOverUI>& r) {
    r.field("sceneIndex", &GameOverUI::sceneIndex)
        .method("Quit", &GameOverUI::Quit)
        .method("NextLevel", &GameOverUI::NextLevel)
        .method("Retry", &GameOverUI::Retry);
}

void GameOverUI::Quit() {
    world().setTimeScale(1.0f);
    AdManagerAdmob::requestInterstitial();
    world().loadScene(0);
}

void GameOverUI::NextLevel() {
    world().setTimeScale(1.0f);
    // Taken afresh on each call, so a value set through the field has no part in choosing the
    // scene.
    sceneIndex = world().currentBuildIndex();
    AdManagerAdmob::requestInterstitial();
    const int next = sceneIndex + 1;
    // Build indices end at buildCount() - 1: with 72 scenes, index 71 gives 72, which is out of
    // range, so scene 0 loads.
    world().loadScene(next < world().library().buildCount() ? next : 0);
}

void GameOverUI::Retry() {
    world().setTimeScale(1.0f);
    world().loadScene(world().currentBuildIndex());
    AdManagerAdmob::requestInterstitial();
}
