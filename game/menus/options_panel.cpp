/*
 * Runs the Options panel. The setting handlers store a choice through player_settings and then
 * call refresh, which rewrites the labels from the store and the bindings, so no copy of a value
 * is kept here. Rebinding spans several frames: Rebind notes the slot in waitingSlot_ and starts a
 * capture, onUpdate polls for the captured code, and finishRebind binds it. message_ carries the
 * hint or refusal between these steps.
 */
#include "game/menus/options_panel.h"

#include <string>

#include "engine/entity.h"
#include "engine/input.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "game/menus/overlay_panel.h"
#include "game/menus/player_settings.h"

namespace {
using Device = engine::InputBindings::Device;
namespace ps = player_settings;

// Indexed directly by the stored value, 0 to 2. player_settings::read keeps the index in bounds by
// using the fallback for other values, so a wider range in the Setting needs more names here.
constexpr const char* kSizeNames[] = {"SMALL", "MEDIUM", "LARGE"};
constexpr const char* kOpacityNames[] = {"FAINT", "HALF", "SOLID"};
constexpr const char* kPressNewKey = "PRESS THE NEW KEY";
constexpr const char* kPressNewButton = "PRESS THE NEW PAD BUTTON";

const char* onOff(int value) { return value ? "ON" : "OFF"; }

// Slots come in pairs, the key and then the pad button of one action: slot 5 is odd, so Pad, and 5
// / 2 = 2 picks the third action.
Device deviceOf(int slot) { return slot % 2 == 0 ? Device::Keyboard : Device::Pad; }
std::string_view actionOf(int slot) { return engine::InputBindings::kActions[slot / 2]; }
// The label's entity in the scene must carry exactly this name, "Bind" + action + "Key" or "Pad";
// otherwise nothing is written for the slot.
std::string slotName(int slot) {
    return "Bind" + std::string(actionOf(slot)) +
           (deviceOf(slot) == Device::Keyboard ? "Key" : "Pad");
}
}  // namespace

SB_REGISTER(OptionsPanel)
void OptionsPanel::describe(engine::Reflect<OptionsPanel>& r) {
    r.method("Open", &OptionsPanel::Open)
        .method("Close", &OptionsPanel::Close)
        .method("MusicVolume", &OptionsPanel::MusicVolume)
        .method("EffectsVolume", &OptionsPanel::EffectsVolume)
        .method("Fullscreen", &OptionsPanel::Fullscreen)
        .method("TouchSize", &OptionsPanel::TouchSize)
        .method("TouchOpacity", &OptionsPanel::TouchOpacity)
        .method("ShowClock", &OptionsPanel::ShowClock)
        .method("Ghosts", &OptionsPanel::Ghosts)
        .method("Rebind", &OptionsPanel::Rebind)
        .method("ResetBindings", &OptionsPanel::ResetBindings);
}

// Done at creation, so the stored volumes are heard without the panel ever being opened.
void OptionsPanel::onCreate() { ps::applyVolumes(world().store()); }

bool OptionsPanel::isOpen() const { return menus::panelOpen(entity()); }

void OptionsPanel::Open() {
    menus::showPanel(entity(), true);
    message_.clear();
    refresh();
}

void OptionsPanel::Close() {
    menus::showPanel(entity(), false);
    // The slot says where a captured code belongs, so the wait and the capture end together; with
    // the slot gone, onUpdate no longer collects a code.
    waitingSlot_.reset();
    world().input().cancelCapture();
}

void OptionsPanel::changeVolume(const player_settings::Setting& setting, int steps) {
    ps::change(world().store(), setting, steps);
    // applyVolumes reads the store, so it has to follow the change.
    ps::applyVolumes(world().store());
    refresh();
}

void OptionsPanel::cycle(const player_settings::Setting& setting) {
    ps::cycle(world().store(), setting);
    refresh();
}

void OptionsPanel::MusicVolume(int steps) { changeVolume(ps::kMusicVolume, steps); }
void OptionsPanel::EffectsVolume(int steps) { changeVolume(ps::kEffectsVolume, steps); }
// The window follows the stored choice in its next step.
void OptionsPanel::Fullscreen() { cycle(ps::kFullscreen); }
void OptionsPanel::TouchSize() { cycle(ps::kTouchSize); }
void OptionsPanel::TouchOpacity() { cycle(ps::kTouchOpacity); }
void OptionsPanel::ShowClock() { cycle(ps::kShowClock); }
void OptionsPanel::Ghosts() { cycle(ps::kGhosts); }

void OptionsPanel::Rebind(int slot) {
    // Two slots per action; a number outside them would index past kActions in actionOf.
    if (slot < 0 || slot >= static_cast<int>(engine::InputBindings::kActions.size()) * 2) return;
    waitingSlot_ = slot;
    world().input().startCapture(deviceOf(slot));
    message_ = deviceOf(slot) == Device::Keyboard ? kPressNewKey : kPressNewButton;
    refresh();
}

void OptionsPanel::finishRebind(int code) {
    const int slot = *waitingSlot_;
    // Cleared before refresh, which would otherwise still show "..." for this slot.
    waitingSlot_.reset();
    engine::InputBindings& bindings = world().input().bindings();
    // bind hands back a reason when it refuses. The reason then becomes the message and nothing is
    // saved.
    if (auto why = bindings.bind(actionOf(slot), deviceOf(slot), code)) {
        message_ = *why;
    } else {
        message_.clear();
        bindings.save(world().store());
    }
    refresh();
}

void OptionsPanel::ResetBindings() {
    world().input().bindings().resetToDefaults();
    world().input().bindings().save(world().store());
    message_ = "Keys and buttons are back to their defaults";
    refresh();
}

void OptionsPanel::onUpdate() {
    // While a slot waits, a back press does not close the panel. After Close the slot is empty, so
    // the next line ends the update.
    if (!waitingSlot_ && isOpen() && OverlayPanel::takeBack(world(), menus::panelBox(entity())))
        Close();
    if (!waitingSlot_) return;
    // Asked before the checks below, so a code that has arrived is bound even if the capture is
    // already over.
    if (auto code = world().input().takeCaptured()) return finishRebind(*code);
    if (isOpen() && world().input().capturing()) return;
    waitingSlot_.reset();  // the panel closed, or the capture was cancelled
    message_.clear();
    refresh();
}

void OptionsPanel::setLabel(std::string_view name, const std::string& text) {
    menus::setLabel(entity(), name, text);
}

// Rewrites every label whichever value changed; menus::setLabel skips those whose text is already
// right. An empty waitingSlot_ equals no slot, so "..." appears only during a rebind, and an empty
// message_ blanks the message label.
void OptionsPanel::refresh() {
    const engine::Store& store = world().store();
    setLabel("MusicValue", std::to_string(ps::read(store, ps::kMusicVolume)));
    setLabel("EffectsValue", std::to_string(ps::read(store, ps::kEffectsVolume)));
    setLabel("FullscreenValue", onOff(ps::read(store, ps::kFullscreen)));
    setLabel("TouchSizeValue", kSizeNames[ps::read(store, ps::kTouchSize)]);
    setLabel("TouchOpacityValue", kOpacityNames[ps::read(store, ps::kTouchOpacity)]);
    setLabel("ShowClockValue", onOff(ps::read(store, ps::kShowClock)));
    setLabel("GhostsValue", onOff(ps::read(store, ps::kGhosts)));
    const engine::InputBindings& bindings = world().input().bindings();
    for (int slot = 0; slot < static_cast<int>(engine::InputBindings::kActions.size()) * 2;
         ++slot) {
        const std::string name = engine::InputBindings::codeName(
            deviceOf(slot), bindings.code(actionOf(slot), deviceOf(slot)));
        setLabel(slotName(slot), waitingSlot_ == slot ? "..." : name);
    }
    setLabel("Message", message_);
}
