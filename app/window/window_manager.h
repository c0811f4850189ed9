#pragma once

#include <SDL.h>

namespace app {

/// Whether a window manager looks after windows: one that draws their frame and honours
/// a fullscreen request. On X11 that is one that announces itself on the root window
/// (_NET_SUPPORTING_WM_CHECK); a bare X server (xvfb-run, a kiosk) has none, and there a
/// fullscreen request changes SDL's idea of the window's size but not the window. Every
/// other video driver counts as managed.
bool windowManaged();

}  // namespace app
