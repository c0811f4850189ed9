#pragma once

#include <cstdint>

namespace app {

/// Real seconds between frames for World::frame, from the performance counter.
class FrameClock final {
public:
    /// The longest step one frame takes: after a stall (a breakpoint, a dragged window)
    /// the game goes on from where it was instead of leaping ahead.
    static constexpr float kMaxStep = 0.1f;
    /// A measured interval as a frame step: clamped to 0..kMaxStep.
    static float clampStep(double seconds);

    FrameClock();
    /// Seconds since the previous tick (or restart), clamped.
    float tick();
    /// The next tick measures from now (after a pause, nothing of it counts).
    void restart();
    /// Sleeps out what is left of `interval` seconds since the last tick. With vsync the
    /// present has already waited for the display, so nothing is left; where vsync does
    /// not hold (no display, a driver that ignores it) the loop keeps the display's pace
    /// instead of spinning.
    void pace(double interval);
    /// Waits a little between turns of a paused loop (nothing where the platform calls
    /// each frame itself).
    void idle();

private:
    static constexpr std::uint32_t kIdleMs = 50;
    double secondsSince(std::uint64_t mark) const;

    std::uint64_t last_;
    std::uint64_t frequency_;
};

}  // namespace app
