#include <gtest/gtest.h>

#include "app/window/sdl_window.h"

namespace {

TEST(WindowSize, FirstSizeFitsTheUsableScreenAt16By9) {
    const struct {
        int usableW, usableH, w, h;
        bool framed = true;
    } cases[] = {
        {1920, 1040, 1280, 720},        // room to spare: the reference size
        {0, 0, 1280, 720},              // unknown screen
        {1000, 1000, 950, 534},         // narrow screen: width decides
        {1366, 700, 1182, 665},         // short screen: height decides
        {200, 100, 320, 180},           // tiny: the window's minimum
        {1280, 720, 1216, 684},         // a screen of its size, room for the frame
        {1280, 720, 1280, 720, false},  // nobody draws a frame: the whole screen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.usableW) + "x" + std::to_string(c.usableH));
        const SDL_Point size = app::initialWindowSize(c.usableW, c.usableH, c.framed);
        EXPECT_EQ(size.x, c.w);
        EXPECT_EQ(size.y, c.h);
    }
}

}  // namespace
