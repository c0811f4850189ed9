/*
 * Switches the main menu's panels and skin pages, and shows skin markers from the progress read in
 * `onStart`. The switches set fixed states instead of toggling, so calling one twice changes
 * nothing more. They touch only the objects they name: any other panel that is on stays on, so the
 * panels depend on being left through their own buttons or `BackToMenu::ToMenu`.
 */
#include "game/menus/next_and_back_button.h"

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "game/menus/level_control_script.h"
#include "game/menus/menu_common.h"

SB_REGISTER(NextandBackButton)
void NextandBackButton::describe(engine::Reflect<NextandBackButton>& r) {
    using Self = NextandBackButton;
    r.field("levelPassed", &Self::levelPassed)
        .field("NextPanel", &Self::NextPanel)
        .field("PreviousPanel", &Self::PreviousPanel)
        .field("SkipPanel", &Self::SkipPanel)
        .field("Menu", &Self::Menu)
        .field("Skinpage1", &Self::Skinpage1)
        .field("SkinPage2", &Self::SkinPage2);
    // Names count from 1 and slots from 0, here and for the skins below: "LockedSkin7" fills slot
    // 6 and "Skin18" slot 17.
    for (int k = 1; k <= kMarkerCount; ++k)
        r.fieldAt<engine::EntityHandle>(
            ("LockedSkin" + std::to_string(k)).c_str(),
            [k](Self& s) -> engine::EntityHandle& { return s.lockedSkins_[k - 1]; });
    for (int k = 1; k <= kSkinEntries; ++k)
        r.fieldAt<engine::EntityHandle>(
            ("Skin" + std::to_string(k)).c_str(),
            [k](Self& s) -> engine::EntityHandle& { return s.skinEntries_[k - 1]; });
    r.method("NextPage", &Self::NextPage)
        .method("BackButton", &Self::BackButton)
        .method("ToLevelSelect", &Self::ToLevelSelect)
        .method("ToSkipPanel", &Self::ToSkipPanel)
        .method("SkipBack", &Self::SkipBack)
        .method("SkinPageActive2", &Self::SkinPageActive2)
        .method("SkinPageActive1", &Self::SkinPageActive1);
}

namespace {
using menus::setActive;

// Skin entries first..last (1-based), in ascending order.
template <class Entries>
void setEntries(const Entries& entries, int first, int last, bool active) {
    // `first` must be at least 1 and `last` at most the number of entries, since the index is not
    // checked here.
    for (int k = first; k <= last; ++k) setActive(entries[k - 1], active);
}
}  // namespace

void NextandBackButton::onStart() {
    // Read once, so progress stored later does not reach the markers until `onStart` runs again.
    levelPassed = world().store().getInt(LevelControlScript::kProgressKey, 0);
}

void NextandBackButton::onUpdate() {
    // Markers are only ever switched on; rising thresholds let the scan stop early.
    for (int k = 0; k < kMarkerCount; ++k) {
        // Progress 35 shows markers 1 to 3 (11, 21, 31) and stops at 41. A threshold added out of
        // ascending order could be cut off by a higher one before it.
        if (levelPassed < kMarkerThresholds[k]) break;
        setActive(lockedSkins_[k], true);
    }
}

void NextandBackButton::NextPage() {
    setActive(NextPanel, true);
    setActive(PreviousPanel, false);
}

void NextandBackButton::BackButton() {
    setActive(NextPanel, false);
    setActive(PreviousPanel, true);
}

// Opens the level select at `PreviousPanel`. `NextPanel` is not touched, so it must be off
// already, as `BackButton` and `BackToMenu::ToMenu` leave it.
void NextandBackButton::ToLevelSelect() {
    setActive(Menu, false);
    setActive(PreviousPanel, true);
}

void NextandBackButton::ToSkipPanel() {
    setActive(PreviousPanel, false);
    setActive(SkipPanel, true);
    // Sets entries 1 to 9 only; which of the two skin pages is on stays as the last page switch
    // left it.
    setEntries(skinEntries_, 1, 9, true);
}

void NextandBackButton::SkipBack() {
    setActive(PreviousPanel, true);
    setActive(SkipPanel, false);
}

void NextandBackButton::SkinPageActive2() {
    setActive(Skinpage1, false);
    setActive(SkinPage2, true);
    // The entries have active flags of their own and are switched along with the pages.
    // `SkinPageActive1` is the mirror of this, so a change to the ranges belongs in both.
    setEntries(skinEntries_, 1, 9, false);
    setEntries(skinEntries_, 10, 18, true);
}

void NextandBackButton::SkinPageActive1() {
    setActive(Skinpage1, true);
    setActive(SkinPage2, false);
    setEntries(skinEntries_, 1, 9, true);
    setEntries(skinEntries_, 10, 18, false);
}
