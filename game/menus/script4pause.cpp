#include "game/menus/script4pause.h"

#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"

SB_REGISTER(Script4Pause)
void Script4Pause::describe(engine::Reflect<Script4Pause>& r) {
    r.field("PausePanel", &Script4Pause::PausePanel)
        .field("PauseBTN", &Script4Pause::PauseBTN)
        .field("Music1", &Script4Pause::Music1)
        .field("musicactive", &Script4Pause::musicactive)
        .method("Pause", &Script4Pause::Pause)
        .method("Unpause", &Script4Pause::Unpause)
        .method("musicactivate", &Script4Pause::musicactivate)
        .method("BowReward", &Script4Pause::BowReward)
        .method("HealthReward", &Script4Pause::HealthReward);
}

namespace {
void setActive(const engine::EntityHandle& h, bool active) {
    if (engine::Entity* e = h.get()) e->setActive(active);
}
}  // namespace

void Script4Pause::Pause() {
    world().setTimeScale(0.0f);
    setActive(PausePanel, true);
    setActive(PauseBTN, false);
}

void Script4Pause::Unpause() {
    world().setTimeScale(1.0f);
    setActive(PausePanel, false);
    setActive(PauseBTN, true);
}

void Script4Pause::musicactivate() {
    setActive(Music1, !musicactive);
    musicactive = !musicactive;
}

void Script4Pause::BowReward() {
    AdManagerAdmob::requestInterstitial();
    PlayerMovement::BowUse = 12;
}

void Script4Pause::HealthReward() {
    AdManagerAdmob::requestInterstitial();
    Attack::health4player = 130;
}

void Script4Pause::onUpdate() {
    if (!world().input().buttonDown("Back")) return;
    if (world().timeScale() == 0.0f)
        Unpause();
    else
        Pause();
}
