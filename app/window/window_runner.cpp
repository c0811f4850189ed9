/*
 * Steps one session until it reports the end, and turns a std::exception or a failed screenshot
 * into exit status 1.
 */
#include "app/window/window_runner.h"

#include <exception>
#include <iostream>

#include "app/window/window_session.h"

namespace app {

int runWindowed(const AppOptions& options) {
    try {
        WindowSession session(options);
        while (session.step()) {
        }
        return session.screenshotFailed() ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "swordbow: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace app
