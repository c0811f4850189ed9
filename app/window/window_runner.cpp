#include "app/window/window_runner.h"

#include <exception>
#include <iostream>
#include <memory>

#include "app/window/window_session.h"
#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web/web_page.h"
#endif

namespace app {

namespace {
void reportFailure(const std::exception& e) { std::cerr << "swordbow: " << e.what() << '\n'; }
}  // namespace

#ifdef __EMSCRIPTEN__
// The browser runs one turn of the loop a frame: a page that never returns to it hangs.
// The session outlives runWindowed, and ends with the last frame.
namespace {
void stepOneFrame(void* arg) {
    auto* session = static_cast<WindowSession*>(arg);
    bool going = false;
    try {
        going = session->step();
    } catch (const std::exception& e) {
        reportFailure(e);
    }
    if (going) return;
    emscripten_cancel_main_loop();
    endWebPage();
    delete session;
}
}  // namespace

int runWindowed(const AppOptions& options) {
    try {
        auto session = std::make_unique<WindowSession>(options);
        startWebPage(*session);
        emscripten_set_main_loop_arg(stepOneFrame, session.release(), 0, 0);
        return 0;
    } catch (const std::exception& e) {
        reportFailure(e);
        return 1;
    }
}
#else
int runWindowed(const AppOptions& options) {
    engine::setLogVerbose(options.verbose);
    try {
        WindowSession session(options);
        while (session.step()) {
        }
        return session.screenshotFailed() ? 1 : 0;
    } catch (const std::exception& e) {
        reportFailure(e);
        return 1;
    }
}
#endif

}  // namespace app
