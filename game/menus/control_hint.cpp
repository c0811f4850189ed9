/*
 * Polls the input in use every frame and keeps a keycap's text, visibility and width in step with
 * the control bound to one action.
 */
#include "game/menus/control_hint.h"

#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

SB_REGISTER(ControlHint)
void ControlHint::describe(engine::Reflect<ControlHint>& r) {
    r.field("action", &ControlHint::action)
        .field("cap", &ControlHint::cap)
        .field("charWidth", &ControlHint::charWidth)
        .field("padding", &ControlHint::padding);
}

void ControlHint::onUpdate() {
    engine::Entity* shown = cap.get();
    auto* label = shown ? shown->getInChildren<engine::Text>() : nullptr;
    if (!label) return;
    const engine::Input& input = world().input();
    std::string name =
        input.sourceInUse() == engine::Input::Source::Touch ? "" : input.controlName(action);
    // An empty name hides the cap, whether touch or an action without a control name caused it.
    if (shown->activeSelf() != !name.empty()) shown->setActive(!name.empty());
    if (label->text == name) return;
    // Sized before the name is moved away; by default three characters give 14 + 11 * 3 = 47.
    if (auto* rect = entity().get<engine::UiRect>())
        rect->size.x = padding + charWidth * static_cast<float>(name.size());
    label->text = std::move(name);
}
