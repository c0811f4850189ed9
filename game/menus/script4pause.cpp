#include "game/menus/script4pause.h"

#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"
#include "game/combat/attack.h"
#include "game/menus/menu_common.h"
#include "game/menus/overlay_panel.h"
#include "game/player/player_movement.h"

SB_REGISTER(Script4Pause)
void Script4Pause::describe(engine::Reflect<Script4Pause>& r) {
    r.field("PausePanel", &Script4Pause::PausePanel)
        .field("PauseBTN", &Script4Pause::PauseBTN)
        .field("Music1", &Script4Pause::Music1)
        .field("musicactive", &Script4Pause::musicactive)
        .field("backKeyIdleWhile", &Script4Pause::backKeyIdleWhile)
        .method("Pause", &Script4Pause::Pause)
        .method("Unpause", &Script4Pause::Unpause)
        .method("musicactivate", &Script4Pause::musicactivate)
        .method("BowReward", &Script4Pause::BowReward)
        .method("HealthReward", &Script4Pause::HealthReward);
}

using menus::setActive;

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
    const engine::Input& input = world().input();
    // A panel over the pause menu (Options) takes the back key itself.
    const bool back = input.buttonDown(engine::kBackButton) && !OverlayPanel::anyShown(world());
    // Focus lost: the level stays paused when the player comes back.
    const bool pauseOnly = input.buttonDown(engine::kPauseButton);
    if (!back && !pauseOnly) return;
    if (const engine::Entity* cover = backKeyIdleWhile.get(); cover && cover->activeInHierarchy())
        return;
    // The panel the player sees decides, not the time scale: an ad card may also hold
    // the game at 0, and the back key must not resume play under it.
    const engine::Entity* panel = PausePanel.get();
    const bool open = panel && panel->activeSelf();
    if (open && back && !pauseOnly)
        Unpause();
    else if (!open)
        Pause();
}
