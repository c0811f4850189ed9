/*
 * Fills the entity's Text from LevelInfo at creation; without a Text it does nothing, and no later
 * call refreshes the line.
 */
#include "game/menus/level_heading_text.h"

#include "engine/entity.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/menus/level_info.h"

SB_REGISTER(LevelHeadingText)
void LevelHeadingText::describe(engine::Reflect<LevelHeadingText>&) {}

void LevelHeadingText::onCreate() {
    if (auto* text = entity().get<engine::Text>()) text->text = LevelInfo::heading(world());
}
