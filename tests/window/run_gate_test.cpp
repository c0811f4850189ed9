/*
 * Feeds hand-made events straight to a RunGate, without SDL's queue, and checks after each one
 * whether play is suspended and the window visible; a second test checks how FrameClock limits a
 * step. The gate remembers its reasons between events, so the order of the list matters.
 */
#include "app/window/run_gate.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/window/frame_clock.h"
#include "sdl_events.h"

namespace {

SDL_Event app(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(RunGate, PausesWhileAnyReasonHoldsAndResumesWhenAllAreOver) {
    struct Step {
        SDL_Event event;
        bool suspended;
        bool visible;
    };
    using window_test::windowEvent;
    // After focus is lost and the window minimized, RESTORED ends only one of the two reasons, so
    // play stays suspended until FOCUS_GAINED. Coming back from the background counts only at
    // DIDENTERFOREGROUND.
    const std::vector<Step> steps = {
        {windowEvent(SDL_WINDOWEVENT_SHOWN), false, true},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true, true},  // still drawn behind others
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), true, false},
        {windowEvent(SDL_WINDOWEVENT_RESTORED), true, true},  // focus has not come back
        {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false, true},
        {app(SDL_APP_WILLENTERBACKGROUND), true, false},
        {app(SDL_APP_DIDENTERBACKGROUND), true, false},
        {app(SDL_APP_WILLENTERFOREGROUND), true, false},
        {app(SDL_APP_DIDENTERFOREGROUND), false, true},
        {windowEvent(SDL_WINDOWEVENT_HIDDEN), true, false},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), false, true},
        {windowEvent(SDL_WINDOWEVENT_RESIZED), false, true},
    };
    app::RunGate gate;
    EXPECT_FALSE(gate.suspended());  // a window that never reports focus still plays
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(gate.handle(steps[i].event));
        EXPECT_EQ(gate.suspended(), steps[i].suspended) << "step " << i;
        EXPECT_EQ(gate.visible(), steps[i].visible) << "step " << i;
    }
    // handle() returns true even for RESIZED, which changes neither answer; a key event is not the
    // gate's and gives false.
    EXPECT_FALSE(gate.handle(window_test::key(SDL_SCANCODE_SPACE, true)));
}

TEST(FrameClock, StepsAreClampedToATenthOfASecond) {
    // A long 0.25 becomes 0.1, and a negative measurement of -0.01 becomes 0, so a step never runs
    // time backwards.
    const std::vector<std::pair<double, float>> cases = {
        {1.0 / 60, 1.0f / 60}, {0.1, 0.1f}, {0.25, 0.1f}, {30.0, 0.1f}, {0.0, 0.0f}, {-0.01, 0.0f}};
    for (const auto& [measured, step] : cases)
        EXPECT_FLOAT_EQ(app::FrameClock::clampStep(measured), step) << measured;
}

}  // namespace
