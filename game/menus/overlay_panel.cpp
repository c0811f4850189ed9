/*
 * Finds the uppermost active OverlayPanel among the world's entities and lets that panel alone use
 * up a back press.
 */
#include "game/menus/overlay_panel.h"

#include "engine/input.h"
#include "engine/world.h"

SB_REGISTER(OverlayPanel)
void OverlayPanel::describe(engine::Reflect<OverlayPanel>&) {}

const engine::Entity* OverlayPanel::topmost(const engine::World& world) {
    const engine::Entity* top = nullptr;
    // The walk runs to the end, since a later entity replaces an earlier one.
    for (const auto& e : world.entities())
        if (e->get<OverlayPanel>() && e->activeInHierarchy()) top = e.get();
    return top;
}

bool OverlayPanel::takeBack(engine::World& world, const engine::Entity* panel) {
    engine::Input& input = world.input();
    if (!panel || !input.buttonDown(engine::kBackButton) || topmost(world) != panel) return false;
    input.takeDown(engine::kBackButton);
    return true;
}
