/*
 * Looks on the X root window for the property a window manager leaves there, over a short
 * connection of its own; where that cannot be asked, the answer is true.
 */
#include "app/window/window_manager.h"

#include <string_view>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(SWORDBOW_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace app {

bool windowManaged() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(SWORDBOW_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return true;
    Display* display = XOpenDisplay(nullptr);  // the one SDL opened, asked apart
    if (!display) return true;
    bool announced = false;
    // With True, XInternAtom gives None for a name the server has never met, so announced stays
    // false.
    if (const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True); check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* value = nullptr;
        const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                            XA_WINDOW, &type, &format, &count, &after, &value);
        // Success alone proves nothing: a property that is not there also reads as Success, with
        // type None and count 0.
        announced = read == Success && type == XA_WINDOW && count == 1;
        if (value) XFree(value);
    }
    XCloseDisplay(display);
    return announced;
#else
    return true;
#endif
}

}  // namespace app
