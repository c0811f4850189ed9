/*
 * Measures frames with SDL's performance counter: tick and restart move one shared mark, and pace
 * sleeps relative to it, so a loop ticks first and paces at the frame's end.
 */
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

void FrameClock::pace(double interval) {
    const double left = interval - secondsSince(last_);
    // SDL_Delay takes whole milliseconds, so the fraction is dropped: 6.6 ms left sleeps for 6.
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace app
