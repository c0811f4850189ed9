/*
 * Folds window and app life events into three independent flags, from which the header's queries
 * are answered; since each cause has its own flag, the end of one cannot resume the game while
 * another still holds.
 */
#include "app/window/run_gate.h"

namespace app {

bool RunGate::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background_ = true;
            return true;
        // Taken but without effect: the app counts as in the background until the foreground is
        // really reached.
        case SDL_APP_WILLENTERFOREGROUND:
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            return true;
        case SDL_WINDOWEVENT:
            break;
        default:
            return false;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        default:
            break;
    }
    // Window events that change no flag, such as a resize, are reported as taken too.
    return true;
}

}  // namespace app
