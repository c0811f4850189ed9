#include "app/window/frame_clock.h"

#include <SDL.h>

#include <algorithm>

namespace app {

float FrameClock::clampStep(double seconds) {
    return static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxStep)));
}

FrameClock::FrameClock()
    : last_(SDL_GetPerformanceCounter()), frequency_(SDL_GetPerformanceFrequency()) {}

double FrameClock::secondsSince(std::uint64_t mark) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - mark) / frequency_;
}

float FrameClock::tick() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return clampStep(seconds);
}

void FrameClock::restart() { last_ = SDL_GetPerformanceCounter(); }

#ifdef __EMSCRIPTEN__
// The browser calls each frame from its display's refresh and none while the page is
// hidden; the page must not block between them.
void FrameClock::pace(double) {}
void FrameClock::idle() {}
#else
void FrameClock::pace(double interval) {
    const double left = interval - secondsSince(last_);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

// While paused the loop only looks for the events that resume it. (Waiting on SDL's
// queue with no event to fill loses the next event pushed, so it sleeps instead.)
void FrameClock::idle() { SDL_Delay(kIdleMs); }
#endif

}  // namespace app
