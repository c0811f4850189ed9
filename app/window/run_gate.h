#pragma once

#include <SDL.h>

namespace app {

/// Whether the game may run, from the window's and the app's life events: it stops
/// while the window is minimised or hidden, has lost the input focus, or the app is in
/// the background (a phone's home button), and goes on where it was when all of that
/// is over. The time scale is never touched. Starts running: a window that never
/// reports focus (no window manager) is still played.
class RunGate final {
public:
    /// Takes window and app life events; false for any other event.
    bool handle(const SDL_Event& event);

    /// The game's frame stops, the sound falls silent.
    bool suspended() const { return minimised_ || !focused_ || background_; }
    /// Something of the window can be seen, so drawing is worth it.
    bool visible() const { return !minimised_ && !background_; }

private:
    bool minimised_ = false;
    bool focused_ = true;
    bool background_ = false;
};

}  // namespace app
