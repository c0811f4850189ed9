/*
 * Offers each SDL event to the keyboard, then the controllers, then the pointers, and stops at the
 * first that takes it. They share overlayHidden_: keys and controllers set it, a pointer press
 * clears it, and it goes into each collection of the UI elements that pointers are tested against.
 */
#include "app/window/platform_input.h"

#include "app/window/pointer_event.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace app {

bool PlatformInput::handle(const SDL_Event& event, const ScreenSize& screen) {
    if (keyboard_.handle(event, world_.input())) {
        // Keys in use: the on-screen controls only cover the level until the next touch.
        if (event.type == SDL_KEYDOWN) hideOverlay();
        return true;
    }
    if (controllers_.handle(event, world_.input())) {
        if (controllers_.takeActivity()) hideOverlay();
        // Once the last controller is gone, the on-screen controls come back without waiting for a
        // touch.
        if (controllers_.connected() == 0) overlayHidden_ = false;
        return true;
    }
    const auto p = readPointerEvent(event, screen);
    if (!p) return false;
    pointer(*p, screen);
    return true;
}

void PlatformInput::hideOverlay() {
    // Pointers are cancelled only on the change to hidden. A finger holding an on-screen control
    // lets go of it then, while later key presses leave a mouse press in progress alone.
    if (overlayHidden_) return;
    overlayHidden_ = true;
    pointers_.cancelAll(world_);
}

void PlatformInput::pointer(const PointerEvent& p, const ScreenSize& screen) {
    // A touch brings the overlay back; that same touch already reaches it.
    if (p.phase == PointerEvent::Phase::Down) {
        // Has to precede collectUi below, which reads the flag. A mouse press counts as a touch
        // here.
        overlayHidden_ = false;
        world_.input().setSourceInUse(engine::Input::Source::Touch);
    }
    const auto elements = engine::collectUi(world_, screen.canvas(), overlayHidden_);
    // The mouse resting on a button highlights it as the focus would; a finger shows none.
    if (p.id == engine::UiPointers::kMouse) {
        const engine::UiHit hit = engine::hitTest(elements, p.point);
        world_.uiFocus().hover(hit.kind == engine::UiHit::Kind::Button ? hit.entity : nullptr);
    } else if (p.phase == PointerEvent::Phase::Down) {
        world_.uiFocus().hide();
    }
    switch (p.phase) {
        case PointerEvent::Phase::Down:
            pointers_.down(world_, elements, p.id, p.point);
            break;
        case PointerEvent::Phase::Move:
            pointers_.move(world_, elements, p.id, p.point);
            break;
        case PointerEvent::Phase::Up:
            pointers_.up(world_, elements, p.id, p.point);
            break;
    }
}

void PlatformInput::refresh(const ScreenSize& screen) {
    world_.uiFocus().setScreen(screen.canvas());
    // Collects the elements again, so pointers already down are matched with the UI as it is now
    // even when no event arrives.
    pointers_.refresh(world_, engine::collectUi(world_, screen.canvas(), overlayHidden_));
}

void PlatformInput::releaseAll() {
    keyboard_.releaseAll(world_.input());
    pointers_.cancelAll(world_);
}

void PlatformInput::resyncHeldKeys() {
    // SDL owns the returned array and keeps it up to date as events are pumped, so it is neither
    // freed nor stored. The null skips its length, which resync takes to be SDL_NUM_SCANCODES.
    keyboard_.resync(SDL_GetKeyboardState(nullptr), world_.input());
}

}  // namespace app
