#include "app/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "app/console/console.h"
#include "app/console/output.h"
#include "app/console/script.h"
#include "app/window/window_session.h"
#include "engine/store.h"
#include "engine/world.h"

namespace app {

namespace {
WindowSession* page = nullptr;

// The page's swordbowSync (tools/web/shell.html) starts one copy at a time and runs
// another after it when writes came meanwhile.
void copyStoreToBrowser() {
    EM_ASM({
        if (Module.swordbowSync) Module.swordbowSync();
    });
}
}  // namespace

void startWebPage(WindowSession& session) {
    page = &session;
    engine::Store::setAfterCommit(copyStoreToBrowser);
}

void endWebPage() {
    engine::Store::setAfterCommit(nullptr);
    page = nullptr;
}

}  // namespace app

/// Runs one console line on the live game and returns what it printed, or
/// "error: <why>". The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* swordbow_console(const char* line) {
    static std::string answer;
    if (!app::page) return "error: the game is not running";
    std::ostringstream printed;
    app::ConsoleOutput output(printed);
    engine::World& world = app::page->world();
    app::ConsoleContext ctx(world, app::page->options(), output);
    // The line's frames are not drawn: the browser shows none of them before its next
    // frame, and the drawing of a recorded run's thousands queued up on a slow GPU for
    // a minute and more, holding up even a reload.
    const std::function<void(engine::World&)> render = std::exchange(world.render, nullptr);
    try {
        app::runConsoleLine(ctx, line, 1);
        answer = printed.str();
    } catch (const std::exception& e) {
        answer = std::string("error: ") + e.what();
    }
    world.render = render;
    return answer.c_str();
}

/// The browser's back (its history) acts as a phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void swordbow_back() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        SDL_PushEvent(&event);
    }
}
