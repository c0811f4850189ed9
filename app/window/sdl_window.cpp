#include "app/window/sdl_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/window/window_manager.h"

namespace app {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

SdlVideo::SdlVideo() {
    // Touches reach us as fingers only; the mouse stays a mouse (app/window/pointer_event.h).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(kSubsystems) != 0) fail("cannot start the video");
    // With no display SDL falls back to a driver that shows nothing; a player would see
    // no window at all. Tests and tools ask for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy");
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        SDL_QuitSubSystem(kSubsystems);
        throw std::runtime_error(
            "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
            "run it on a desktop, or use --headless");
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(kSubsystems); }

SDL_Point initialWindowSize(int usableWidth, int usableHeight, bool framed) {
    constexpr int kWidth = 1280, kHeight = 720;
    if (usableWidth <= 0 || usableHeight <= 0) return {kWidth, kHeight};
    // Room for the window's frame; the canvas keeps its proportions at any size anyway.
    const double room = framed ? 0.95 : 1.0;
    const double scale =
        std::min({1.0, room * usableWidth / kWidth, room * usableHeight / kHeight});
    return {std::max(320, static_cast<int>(kWidth * scale)),
            std::max(180, static_cast<int>(kHeight * scale))};
}

WindowPtr openGameWindow() {
    // The dummy driver's made-up display is no screen to fit (tests, screenshots).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool realScreen = !driver || std::string(driver) != "dummy";
    SDL_Rect usable{0, 0, 0, 0};
    if (!realScreen || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    // Nobody draws a frame on a bare X server: room kept for one would stay black.
    const SDL_Point size = initialWindowSize(usable.w, usable.h, windowManaged());
    WindowPtr window(SDL_CreateWindow("Swordbow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) fail("cannot open the window");
    SDL_SetWindowMinimumSize(window.get(), 320, 180);
    return window;
}

RendererPtr openRenderer(SDL_Window* window) {
    RendererPtr renderer(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) fail("cannot draw in the window");
    return renderer;
}

double refreshInterval(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

}  // namespace app
