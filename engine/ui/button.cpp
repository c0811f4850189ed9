#include "engine/ui/button.h"

#include "engine/world.h"

namespace engine {

SB_REGISTER(Button)
void Button::describe(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

bool Button::clickable() const {
    const Entity& e = entity();
    return interactable && e.activeInHierarchy() && !e.markedForRemoval();
}

bool Button::click() {
    if (!clickable()) return false;
    onClick.invoke();
    return true;
}

void Button::queueClick() {
    if (!clickable()) return;
    // The bound methods run in the frame's click step; the button may be gone by then.
    world().queueClick([self = Handle<Button>(this)] {
        if (Button* b = self.get()) b->click();
    });
}

SB_REGISTER(Text)
void Text::describe(Reflect<Text>& r) { r.field("text", &Text::text); }

}  // namespace engine
