/*
 * Reduces SDL's mouse and finger events to one pointer form in canvas units, so that later code
 * need not care which device was used. Each source first drops the events SDL synthesises from the
 * other, then converts its own coordinates to output pixels, and at takes those to the canvas.
 */
#include "app/window/pointer_event.h"

namespace app {

namespace {
PointerEvent at(PointerEvent::Phase phase, engine::UiPointers::PointerId id, engine::Vec2 pixels,
                const ScreenSize& screen) {
    return {phase, id, screen.canvas().toCanvas(pixels)};
}

std::optional<PointerEvent> mouse(const SDL_Event& event, const ScreenSize& screen) {
    using Phase = PointerEvent::Phase;
    const auto id = engine::UiPointers::kMouse;
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        return at(Phase::Move, id,
                  screen.windowToOutput(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y)),
                  screen);
    }
    // Motion has returned above, so the button member of the event union is the valid one here.
    const SDL_MouseButtonEvent& b = event.button;
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return std::nullopt;
    // SDL reports the mouse in window coordinates, which can differ from output pixels on a
    // high-density display.
    return at(event.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up, id,
              screen.windowToOutput(static_cast<float>(b.x), static_cast<float>(b.y)), screen);
}

std::optional<PointerEvent> finger(const SDL_Event& event, const ScreenSize& screen) {
    using Phase = PointerEvent::Phase;
    const SDL_TouchFingerEvent& f = event.tfinger;
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
    const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                        : event.type == SDL_FINGERUP ? Phase::Up
                                                     : Phase::Move;
    // Finger positions are fractions of the window, so 0.5 is its middle, and need a different
    // conversion from the mouse's.
    return at(phase, f.fingerId, screen.fractionToOutput(f.x, f.y), screen);
}
}  // namespace

std::optional<PointerEvent> readPointerEvent(const SDL_Event& event, const ScreenSize& screen) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return mouse(event, screen);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return finger(event, screen);
        default:
            return std::nullopt;
    }
}

}  // namespace app
