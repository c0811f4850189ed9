/*
 * Derives the padlock and the number's colour from the button's `interactable` flag alone, so
 * whichever code opens or closes the button needs no call to this component.
 */
#include "game/menus/locked_level_look.h"

#include "game/menus/menu_common.h"

SB_REGISTER(LockedLevelLook)
void LockedLevelLook::describe(engine::Reflect<LockedLevelLook>& r) {
    r.field("button", &LockedLevelLook::button)
        .field("padlock", &LockedLevelLook::padlock)
        .field("number", &LockedLevelLook::number)
        .field("openColor", &LockedLevelLook::openColor)
        .field("lockedColor", &LockedLevelLook::lockedColor);
}

void LockedLevelLook::onUpdate() {
    const bool locked = !button->interactable;
    menus::setActive(padlock, locked);
    number->color = locked ? lockedColor : openColor;
}
