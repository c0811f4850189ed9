/*
 * Gives the back key one meaning per press, tried in order: an overlay panel keeps it, an open
 * quit prompt answers no, a hidden first panel is shown again through ToMenu, and otherwise the
 * prompt asks.
 */
#include "game/menus/back_to_menu.h"

#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/menus/overlay_panel.h"
#include "game/menus/quit_prompt.h"

SB_REGISTER(BackToMenu)
void BackToMenu::describe(engine::Reflect<BackToMenu>& r) {
    r.field("Menu", &BackToMenu::Menu)
        .field("NextPanel", &BackToMenu::NextPanel)
        .field("PreviousPanel", &BackToMenu::PreviousPanel)
        .field("SkipPanel", &BackToMenu::SkipPanel)
        .field("quitPrompt", &BackToMenu::quitPrompt)
        .method("ToMenu", &BackToMenu::ToMenu);
}

void BackToMenu::ToMenu() {
    menus::setActive(NextPanel, false);
    menus::setActive(PreviousPanel, false);
    menus::setActive(SkipPanel, false);
    menus::setActive(Menu, true);
}

void BackToMenu::onUpdate() {
    if (!world().input().buttonDown(engine::kBackButton)) return;
    if (OverlayPanel::anyShown(world())) return;  // it closes itself
    QuitPrompt* prompt = quitPrompt.get();
    const engine::Entity* menu = Menu.get();
    // Without a prompt, back on the first panel does nothing; without a menu entity, it goes
    // straight to the prompt.
    if (prompt && prompt->asking())
        prompt->No();
    else if (menu && !menu->activeSelf())
        ToMenu();
    else if (prompt)
        prompt->Ask();
}
