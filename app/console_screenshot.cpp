// The console's `screenshot FILE`: the current frame drawn offscreen at 1280x720 with
// SDL's software renderer, written as a PNG. The rest of the line is the file name, so
// names with spaces work; a file that cannot be written fails the command.

#include <string>

#include "app/console.h"
#include "engine/render/offscreen.h"

namespace app {

namespace {

void screenshot(ConsoleContext& ctx, const ConsoleArgs&) {
    const std::string file(ctx.restOfLine(0));
    std::string why;
    if (!engine::renderWorldToPng(ctx.world(), file, 1280, 720, &why)) ctx.fail(why);
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("screenshot", {"screenshot FILE", 1, kAnyArgs, screenshot});

}  // namespace

}  // namespace app
