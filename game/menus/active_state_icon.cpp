/*
 * Checks the target every frame and gives onLook and offLook opposite states, so one replaces the
 * other; an empty target handle counts as off.
 */
#include "game/menus/active_state_icon.h"

#include "game/menus/menu_common.h"

SB_REGISTER(ActiveStateIcon)
void ActiveStateIcon::describe(engine::Reflect<ActiveStateIcon>& r) {
    r.field("target", &ActiveStateIcon::target)
        .field("onLook", &ActiveStateIcon::onLook)
        .field("offLook", &ActiveStateIcon::offLook);
}

void ActiveStateIcon::onUpdate() {
    const engine::Entity* object = target.get();
    const bool on = object && object->activeSelf();
    menus::setActive(onLook, on);
    menus::setActive(offLook, !on);
}
