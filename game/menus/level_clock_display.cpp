/*
 * Shows the level's time on a label while the player's setting asks for it and the scene has a
 * clock. onStart looks the clock up once, and onUpdate switches the face and rewrites its text
 * each frame.
 */
#include "game/menus/level_clock_display.h"

#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/menus/best_times.h"
#include "game/menus/level_clock.h"
#include "game/menus/player_settings.h"

SB_REGISTER(LevelClockDisplay)
void LevelClockDisplay::describe(engine::Reflect<LevelClockDisplay>& r) {
    r.field("face", &LevelClockDisplay::face);
}

void LevelClockDisplay::onStart() {
    for (const auto& e : world().entities())
        if (auto* found = e->get<LevelClock>()) {
            clock_ = engine::Handle<LevelClock>(found);
            return;
        }
}

void LevelClockDisplay::onUpdate() {
    namespace ps = player_settings;
    engine::Entity* shownFace = face.get();
    if (!shownFace) return;
    // The store is read again only when the settings revision has changed, not every frame.
    if (seenRevision_ != ps::revision()) {
        seenRevision_ = ps::revision();
        shown_ = ps::read(world().store(), ps::kShowClock) == 1;
    }
    const LevelClock* timer = clock_.get();
    const bool show = shown_ && timer;
    if (shownFace->activeSelf() != show) shownFace->setActive(show);
    if (!show) return;
    // Once the run is finished, elapsedMs returns its fixed time, so the label stands still.
    if (auto* label = shownFace->getInChildren<engine::Text>())
        label->text = BestTimes::format(timer->elapsedMs());
}
