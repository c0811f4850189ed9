/*
 * Plays a whole session without a window: it builds the World, starts the ads, loads the start
 * scene, feeds the script to the console and then runs the steps the flags ask for. The
 * one-argument overload only picks the stream the script comes from and hands over to the other.
 * The first step with a non-zero status ends the run, and that status is returned.
 */
#include "app/headless_runner.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/console/console.h"
#include "app/console/output.h"
#include "app/console/script.h"
#include "app/game_start.h"
#include "engine/log.h"
#include "engine/world.h"

namespace app {

namespace {

// Log lines print among the answers while the session runs; the old sink comes back after.
class LogToOutput final {
public:
    // setLogSink hands back the sink it replaces, so one call installs the new one and saves the
    // old. The lambda keeps a reference to `output`, which must outlive this object.
    explicit LogToOutput(ConsoleOutput& output)
        : previous_(engine::setLogSink(
              [&output](std::string_view text) { output.line("log: " + std::string(text)); })) {}
    ~LogToOutput() { engine::setLogSink(std::move(previous_)); }
    LogToOutput(const LogToOutput&) = delete;
    LogToOutput& operator=(const LogToOutput&) = delete;

private:
    engine::LogSink previous_;
};

// What the flags ask for after the script: more frames, then the screenshot.
int runFlagSteps(ConsoleContext& ctx, const AppOptions& options, std::ostream& err) {
    if (ctx.quitRequested()) return 0;
    if (options.frames) {
        if (int status =
                runGeneratedLine(ctx, "frames " + std::to_string(*options.frames), "--frames", err))
            return status;
    }
    if (options.screenshotPath.empty()) return 0;
    return runGeneratedLine(ctx, "screenshot " + options.screenshotPath.string(), "--screenshot",
                            err);
}

bool readsScript(const AppOptions& options) {
    return !options.scriptPath.empty() || (!options.frames && options.screenshotPath.empty());
}

}  // namespace

int runHeadless(const AppOptions& options, std::istream& script, std::ostream& out,
                std::ostream& err) {
    ConsoleOutput output(out);
    // Declared after `output`, so it is destroyed first, and outside the try, so what the World
    // logs while an exception destroys it is still printed.
    LogToOutput logSink(output);
    try {
        engine::World world(worldOptionsFor(options, FrontEnd::Headless));
        ConsoleContext ctx(world, options, output);
        // Needs the World for its content, yet has to come before the first scene loads.
        startAds(options, world.content(), FrontEnd::Headless);
        world.loadSceneNow(options.startScene);
        if (int status = runConsoleScript(ctx, script, err)) return status;
        return runFlagSteps(ctx, options, err);
    } catch (const std::exception& e) {
        // Flushed first so the answers printed so far come before the message on a shared
        // terminal.
        out.flush();
        err << "swordbow: " << e.what() << '\n' << std::flush;
        return 1;
    }
}

int runHeadless(const AppOptions& options) {
    if (!readsScript(options)) {
        // An empty script ends at once, which leaves just the flag steps.
        std::istringstream none;
        return runHeadless(options, none, std::cout, std::cerr);
    }
    if (options.scriptPath.empty() || options.scriptPath == "-")
        return runHeadless(options, std::cin, std::cout, std::cerr);
    std::ifstream file(options.scriptPath);
    if (!file) {
        std::cerr << "swordbow: cannot read the script " << options.scriptPath.string() << '\n';
        return 2;
    }
    return runHeadless(options, file, std::cout, std::cerr);
}

}  // namespace app
