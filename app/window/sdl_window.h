#pragma once

#include <SDL.h>

#include "engine/render/sdl_ptr.h"

namespace app {

/// SDL's video, events and game controllers, started for the window's lifetime, with
/// the hints the game relies on (fingers are not also mice, the phone's back key is ours).
class SdlVideo final {
public:
    /// Throws std::runtime_error when SDL cannot start.
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

using engine::RendererPtr;
using engine::WindowPtr;

/// The window's first size: 1280x720, or the largest 16:9 size that fits a smaller
/// usable screen area (`usable` w x h; 0 or less: unknown, keep 1280x720), leaving room
/// for the frame a window manager draws when `framed`.
SDL_Point initialWindowSize(int usableWidth, int usableHeight, bool framed = true);
/// The game's window, of initialWindowSize on its display, resizable to any shape.
/// Throws std::runtime_error.
WindowPtr openGameWindow();
/// The window's renderer, in step with the display (vsync), or SDL's software renderer
/// where no accelerated one is there. Throws std::runtime_error.
RendererPtr openRenderer(SDL_Window* window);
/// Seconds between the display's refreshes (1/60 when it does not say).
double refreshInterval(SDL_Window* window);

}  // namespace app
