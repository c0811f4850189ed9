/*
 * Finds the buttons, labels and stored times once in `onStart`, then compares label texts with
 * them on each update. A button or label that was not found leaves its slot's label empty, and
 * `onUpdate` passes over that slot.
 */
#include "game/menus/level_select_times.h"

#include <string>

#include "engine/world.h"
#include "game/menus/best_times.h"

SB_REGISTER(LevelSelectTimes)
void LevelSelectTimes::describe(engine::Reflect<LevelSelectTimes>& r) {
    r.field("page1", &LevelSelectTimes::page1).field("page2", &LevelSelectTimes::page2);
}

void LevelSelectTimes::onStart() {
    for (int k = 1; k <= MainManuControlScript::kButtonCount; ++k) {
        const std::string name = "Level" + std::to_string(k);
        engine::Entity* button = nullptr;
        // The first page with a child of this name wins; an empty page handle is skipped.
        for (const auto* page : {&page1, &page2})
            if (!button && page->get()) button = page->get()->child(name);
        if (!button) continue;
        Slot& slot = slots_[k - 1];
        slot.button = button->get<engine::Button>();
        if (engine::Entity* best = button->child("Best")) slot.label = best->get<engine::Text>();
        // "Level1" reads the time of build index 2, and "Level69" that of 70.
        slot.bestMs = BestTimes::read(world().store(), k + 1);
    }
}

void LevelSelectTimes::onUpdate() {
    for (Slot& slot : slots_) {
        engine::Text* label = slot.label.get();
        if (!label) continue;
        const engine::Button* button = slot.button.get();
        const bool open = button && button->interactable;
        // Empty words also clear the label when its button closes or the level has no best time.
        std::string words = open && slot.bestMs ? BestTimes::format(*slot.bestMs) : "";
        if (label->text != words) label->text = std::move(words);
    }
}
