#pragma once

#include <SDL.h>

#include "app/window/controller_input.h"
#include "app/window/keyboard_input.h"
#include "app/window/pointer_event.h"
#include "app/window/screen_size.h"
#include "engine/ui/ui_pointers.h"

namespace engine {
class World;
}

namespace app {

/// Every platform input source of the window feeding the World's virtual input: the
/// keyboard, game controllers, and the mouse and fingers on the UI (on-screen pads and
/// buttons). The touch overlay hides while the keyboard or a controller is in use and
/// shows again on the next touch or click.
class PlatformInput final {
public:
    explicit PlatformInput(engine::World& world) : world_(world) {}

    /// Takes one input event; false for events that are not input.
    bool handle(const SDL_Event& event, const ScreenSize& screen);
    /// Once a frame after the events: pointers let go of UI that went away (a panel
    /// closed, a scene loaded).
    void refresh(const ScreenSize& screen);
    /// Lets go of held keys and pointers, without clicks (an ad covers the game, the
    /// window lost focus).
    void releaseAll();
    /// Held keys as the keyboard has them now (after an ad card took their events).
    void resyncHeldKeys();

    /// The touch overlay is hidden (the keyboard or a controller is in use).
    bool overlayHidden() const { return overlayHidden_; }
    const engine::UiPointers& pointers() const { return pointers_; }

private:
    void pointer(const PointerEvent& p, const ScreenSize& screen);
    void hideOverlay();

    engine::World& world_;
    KeyboardInput keyboard_;
    ControllerInput controllers_;
    engine::UiPointers pointers_;
    bool overlayHidden_ = false;
};

}  // namespace app
