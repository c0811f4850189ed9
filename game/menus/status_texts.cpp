/*
 * Rewrites two labels every frame from the shared health and arrow counters, so code that changes
 * a counter need not notify the display.
 */
#include "game/menus/status_texts.h"

#include <string>

#include "game/combat/attack.h"
#include "game/player/player_movement.h"

SB_REGISTER(LivesArrowTracker)
void LivesArrowTracker::describe(engine::Reflect<LivesArrowTracker>&) {}

void LivesArrowTracker::onCreate() { livestext = entity().get<engine::Text>(); }

void LivesArrowTracker::onUpdate() {
    if (engine::Text* label = livestext.get())
        label->text = "HEALTH " + std::to_string(Attack::health4player);
}

SB_REGISTER(arrowsleft)
void arrowsleft::describe(engine::Reflect<arrowsleft>&) {}

void arrowsleft::onCreate() { livestext = entity().get<engine::Text>(); }

void arrowsleft::onUpdate() {
    engine::Text* label = livestext.get();
    if (!label) return;
    // BowShoot keeps subtracting past zero, so the count can reach -3; only the text is held at 0,
    // the counter stays as it is.
    label->text = PlayerMovement::BowUse < 0 ? "ARROWS 0"
                                             : "ARROWS " + std::to_string(PlayerMovement::BowUse);
}
