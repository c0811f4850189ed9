/*
 * Exposes the fields of Button and Text to reflection and carries out button clicks. A platform
 * click goes through queueClick, which defers it to the world's click step, where click() tests
 * the button again, plays the sound and invokes the bindings; calling click() directly skips the
 * queue.
 */
#include "engine/ui/button.h"

#include "engine/audio/sound.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(Button)
void Button::describe(Reflect<Button>& r) {
    r.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressedSprite", &Button::pressedSprite)
        .field("disabledSprite", &Button::disabledSprite)
        .field("hitPadding", &Button::hitPadding, 0.0, 10000.0)
        .field("clickOnPress", &Button::clickOnPress)
        .field("clickSound", &Button::clickSound)
        .field("lockedSound", &Button::lockedSound)
        .field("navigable", &Button::navigable)
        .field("defaultFocus", &Button::defaultFocus)
        .field("shortcut", &Button::shortcut);
}

bool Button::clickable() const {
    const Entity& e = entity();
    return interactable && e.activeInHierarchy() && !e.markedForRemoval();
}

bool Button::click() {
    if (!clickable()) {
        soundLocked();
        return false;
    }
    // The bindings run last because a bound method may remove the button; no member is read after
    // them.
    if (!clickSound.empty()) Sound::play(clickSound);
    onClick.invoke();
    return true;
}

// Silent for a hidden or removed button, so it sounds just when `interactable` is what refused the
// click.
void Button::soundLocked() const {
    const Entity& e = entity();
    if (!interactable && !lockedSound.empty() && e.activeInHierarchy() && !e.markedForRemoval())
        Sound::play(lockedSound);
}

// A refused click sounds at once and is not queued. An accepted one is checked again by click(),
// since the button may be disabled or hidden in between.
void Button::queueClick() {
    if (!clickable()) {
        soundLocked();
        return;
    }
    // The bound methods run in the frame's click step; the button may be gone by then.
    world().queueClick([self = Handle<Button>(this)] {
        if (Button* b = self.get()) b->click();
    });
}

SB_REGISTER(Text)
void Text::describe(Reflect<Text>& r) {
    r.field("text", &Text::text)
        .field("fontSize", &Text::fontSize, 1.0, 1000.0)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("verticalAlignment", &Text::verticalAlignment)
        .field("bold", &Text::bold)
        .field("shadowColor", &Text::shadowColor);
}

}  // namespace engine
