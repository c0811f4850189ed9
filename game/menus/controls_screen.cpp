/*
 * Shows which control performs each action on the input in use. onStart may open the screen by
 * itself and stop game time, and Close starts time again in that case. While the screen is open,
 * onUpdate either closes it on the back key or rewrites its labels through refresh.
 */
#include "game/menus/controls_screen.h"

#include <string>

#include "engine/input.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/menus/overlay_panel.h"

namespace {
using Source = engine::Input::Source;

struct InputLook {
    const char* device;
    const char* menus;
};

InputLook lookOf(Source source) {
    switch (source) {
        case Source::Touch:
            return {"TOUCH", "Tap a button"};
        case Source::Controller:
            return {"GAME CONTROLLER", "D-pad, A, B: back"};
        default:
            return {"KEYBOARD", "Arrows, Enter, Esc: back"};
    }
}
}  // namespace

SB_REGISTER(ControlsScreen)
void ControlsScreen::describe(engine::Reflect<ControlsScreen>& r) {
    r.method("Open", &ControlsScreen::Open).method("Close", &ControlsScreen::Close);
}

bool ControlsScreen::isOpen() const { return menus::panelOpen(entity()); }

void ControlsScreen::onStart() {
    // A level, not the main menu, and only once for the player's data folder.
    if (!world().options().playerAtScreen || world().currentBuildIndex() <= 0) return;
    engine::Store& store = world().store();
    // Only the key's presence counts, not its value. It is written before opening, so leaving the
    // level without closing the screen still counts as shown.
    if (store.find(kShownKey)) return;
    store.setInt(kShownKey, 1);
    Open();
    holdsLevel_ = true;
    world().setTimeScale(0.0f);
}

void ControlsScreen::Open() {
    menus::showPanel(entity(), true);
    refresh();
}

void ControlsScreen::Close() {
    menus::showPanel(entity(), false);
    // Time is restored only if this screen stopped it; when opened by another caller, it leaves
    // the time scale as it found it.
    if (holdsLevel_) world().setTimeScale(1.0f);
    holdsLevel_ = false;
}

void ControlsScreen::onUpdate() {
    if (!isOpen()) return;
    // Returning here keeps refresh from running on the panel just closed.
    if (OverlayPanel::takeBack(world(), menus::panelBox(entity()))) return Close();
    refresh();  // the player may pick up another input while it shows
}

void ControlsScreen::refresh() {
    const engine::Input& input = world().input();
    const InputLook look = lookOf(input.sourceInUse());
    menus::setLabel(entity(), "Device", look.device);
    menus::setLabel(entity(), "MenusControl", look.menus);
    for (std::string_view action : engine::InputBindings::kActions)
        menus::setLabel(entity(), std::string(action) + "Control", input.controlName(action));
}
