#include "app/window/window_runner.h"

#include <exception>
#include <iostream>

#include "app/window/window_session.h"
#include "engine/log.h"

namespace app {

int runWindowed(const AppOptions& options) {
    engine::setLogVerbose(options.verbose);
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
