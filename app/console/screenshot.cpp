// The console's `screenshot [WxH] FILE`: the current frame drawn offscreen (1280x720
// unless a size is given) with SDL's software renderer, written as a PNG. The rest of
// the line is the file name, so names with spaces work; a file that cannot be written
// fails the command.

#include <charconv>
#include <string>

#include "app/console/console.h"
#include "engine/render/offscreen.h"

namespace app {

namespace {

constexpr int kMaxSide = 8192;

// "2400x1080" as a screen size; false for any other word.
bool parseSize(std::string_view word, int& w, int& h) {
    const auto x = word.find('x');
    if (x == std::string_view::npos) return false;
    const char* end = word.data() + word.size();
    // Into locals: a file name such as "/tmp/ax2/shot.png" half parses and must leave the
    // default size alone.
    int width = 0, height = 0;
    const auto a = std::from_chars(word.data(), word.data() + x, width);
    const auto b = std::from_chars(word.data() + x + 1, end, height);
    if (a.ec != std::errc() || a.ptr != word.data() + x || b.ec != std::errc() || b.ptr != end)
        return false;
    w = width;
    h = height;
    return true;
}

void screenshot(ConsoleContext& ctx, const ConsoleArgs& args) {
    int w = 1280, h = 720;
    std::size_t fileArg = 0;
    if (args.size() > 1 && parseSize(args[0], w, h)) {
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
            ctx.fail("screen size " + args[0] + " outside 1 to " + std::to_string(kMaxSide));
        fileArg = 1;
    }
    const std::string file(ctx.restOfLine(fileArg));
    std::string why;
    if (!engine::renderWorldToPng(ctx.world(), file, w, h, &why)) ctx.fail(why);
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("screenshot", {"screenshot [WxH] FILE", 1, kAnyArgs, screenshot});

}  // namespace

}  // namespace app
