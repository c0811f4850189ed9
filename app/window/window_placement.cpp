/*
 * Carries the fullscreen choice, size and place between the store and the window. restore,
 * toggleFullscreen and follow pass a choice through setFullscreen, which brings window and store
 * into line and picks SDL's fullscreen or coverDisplay by managed_. Size and place go another way:
 * remember notes them in memory and keep writes them later. fullscreen() counts both kinds of
 * fullscreen, so remember leaves the windowed place alone during either.
 */
#include "app/window/window_placement.h"

#include "app/window/window_manager.h"
#include "engine/store.h"

namespace app {

namespace {
constexpr const char* kFullscreen = "Fullscreen";
// Where the choice was kept before the Options panel offered it.
constexpr const char* kOldFullscreen = "WindowFullscreen";
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
// Far below any real coordinate, since a display left of the main one gives negative x; as a size
// it fails restore's minimum test.
constexpr int kUnset = -1000000;
// How long the window keeps still before its place is written.
constexpr Uint64 kStillMs = 500;

// The far edges lie outside: on a 1920x1080 display at 0,0, x 1919 counts and 1920 does not.
bool onSomeDisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        const SDL_Point p{x, y};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&p, &bounds)) return true;
    }
    return false;
}
}  // namespace

bool isFullscreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (key.keysym.mod & KMOD_ALT));
}

WindowPlacement::WindowPlacement(SDL_Window* window, engine::Store& store)
    : window_(window), store_(store), managed_(windowManaged()) {}

bool WindowPlacement::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is more than one bit and shares one with
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared.
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                            SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void WindowPlacement::coverDisplay(bool on) {
    if (on) {
        SDL_Rect screen;
        const int display = SDL_GetWindowDisplayIndex(window_);
        // Leaves before anything changes, covering_ included, so follow() tries again while the
        // store still says 1.
        if (display < 0 || SDL_GetDisplayBounds(display, &screen) != 0) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        covering_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
    } else {
        covering_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
}

void WindowPlacement::restore(std::optional<bool> fullscreen) {
    int minW = 0, minH = 0;
    SDL_GetWindowMinimumSize(window_, &minW, &minH);
    const int w = store_.getInt(kWidth, kUnset), h = store_.getInt(kHeight, kUnset);
    if (w >= minW && h >= minH && w <= 16384 && h <= 16384) SDL_SetWindowSize(window_, w, h);
    const int x = store_.getInt(kX, kUnset), y = store_.getInt(kY, kUnset);
    // The title bar's corner must land on a screen, or the player could not reach it.
    if (x != kUnset && y != kUnset && onSomeDisplay(x, y)) SDL_SetWindowPosition(window_, x, y);
    const bool kept = store_.getInt(kFullscreen, store_.getInt(kOldFullscreen, 0)) == 1;
    // Comes last, so that coverDisplay saves the restored size and place as the windowed ones.
    setFullscreen(fullscreen.value_or(kept));
}

void WindowPlacement::setFullscreen(bool on) {
    if (on != this->fullscreen()) {
        if (managed_)
            SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        else
            coverDisplay(on);
    }
    // The default -1 matches neither choice, so a missing key is written even for off.
    if (store_.getInt(kFullscreen, -1) != (on ? 1 : 0)) store_.setInt(kFullscreen, on ? 1 : 0);
}

void WindowPlacement::toggleFullscreen() { setFullscreen(!fullscreen()); }

void WindowPlacement::follow() {
    const bool wanted = store_.getInt(kFullscreen, 0) == 1;
    if (wanted != fullscreen()) setFullscreen(wanted);
}

void WindowPlacement::remember() {
    if (fullscreen()) return;  // the windowed size and place are what comes back
    int* place = notedPlace_;
    SDL_GetWindowPosition(window_, &place[0], &place[1]);
    SDL_GetWindowSize(window_, &place[2], &place[3]);
    noted_ = true;
    notedAtMs_ = SDL_GetTicks64();
}

void WindowPlacement::keep(bool now) {
    // Each remember() restarts the wait: a place noted at 1000 ms is written from 1500 on, but
    // another move at 1400 puts that off to 1900.
    if (!noted_ || (!now && SDL_GetTicks64() - notedAtMs_ < kStillMs)) return;
    noted_ = false;
    const char* keys[] = {kX, kY, kWidth, kHeight};
    for (int i = 0; i < 4; ++i)
        if (store_.getInt(keys[i], kUnset) != notedPlace_[i])
            store_.setInt(keys[i], notedPlace_[i]);
}

}  // namespace app
