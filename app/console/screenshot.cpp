// The console's `screenshot [WxH] FILE`: the current frame drawn offscreen (1280x720
// unless a size is given) with SDL's software renderer, written as a PNG. The rest of
// the line is the file name, so names with spaces work; a file that cannot be written
// fails the command, and so does one outside the data folder and the --screenshot-dir
// folders.

#include <charconv>
#include <filesystem>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "engine/content/folder_bounds.h"
#include "engine/render/offscreen.h"
#include "engine/store.h"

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

// A script is outside input too: it writes a picture only where the command line allows.
void refuseOutsideAllowedFolders(ConsoleContext& ctx, const std::string& file) {
    const AppOptions& options = ctx.options();
    std::vector<std::filesystem::path> allowed = options.screenshotDirs;
    const std::filesystem::path data =
        options.dataDir.empty() ? engine::defaultDataDir() : options.dataDir;
    if (!data.empty()) allowed.push_back(data);
    if (!options.screenshotPath.empty())
        allowed.push_back(std::filesystem::absolute(options.screenshotPath).parent_path());
    const std::filesystem::path real = engine::resolvedPath(file);
    for (const auto& folder : allowed)
        if (engine::liesInside(real, engine::resolvedPath(folder))) return;
    ctx.fail("\"" + file + "\" is outside the data folder" +
             (data.empty() ? std::string() : " (" + data.string() + ")") +
             " and the folders named by --screenshot-dir; not written");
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
    refuseOutsideAllowedFolders(ctx, file);
    std::string why;
    if (!engine::renderWorldToPng(ctx.world(), file, w, h, &why)) ctx.fail(why);
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("screenshot", {"screenshot [WxH] FILE", 1, kAnyArgs, screenshot});

}  // namespace

}  // namespace app
