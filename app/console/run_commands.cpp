// Commands that drive the run: load, frames, timescale, status, quit, axis, down, input.

#include <string>

#include "app/console/console.h"
#include "engine/input.h"
#include "engine/reflect.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"

namespace app {

namespace {

void load(ConsoleContext& ctx, const ConsoleArgs& args) {
    const int index = ctx.parseInt(args[0], "the build index");
    const int count = ctx.world().library().buildCount();
    if (index < 0 || index >= count)
        ctx.fail("build index " + args[0] + " is not in the build list (0 to " +
                 std::to_string(count - 1) + ")");
    ctx.world().loadScene(index);
}

void frames(ConsoleContext& ctx, const ConsoleArgs& args) {
    const int n = ctx.parseInt(args[0], "the frame count");
    if (n < 0) ctx.fail("the frame count cannot be negative");
    ctx.runFrames(n);
}

void timescale(ConsoleContext& ctx, const ConsoleArgs& args) {
    const float scale = ctx.parseFloat(args[0], "the time scale");
    if (scale < 0.0f) ctx.fail("the time scale cannot be negative");
    ctx.world().setTimeScale(scale);
}

void status(ConsoleContext& ctx, const ConsoleArgs&) {
    const engine::World& world = ctx.world();
    ctx.print("scene = " + std::to_string(world.currentBuildIndex()) +
              " timescale = " + engine::formatValue(world.timeScale()) +
              // Game time is kept in double precision; shown as a float so that whole
              // seconds of 1/60 s frames read as such.
              " time = " + engine::formatValue(static_cast<float>(world.gameTime())) +
              " frame = " + std::to_string(world.frameCount()));
}

void quit(ConsoleContext& ctx, const ConsoleArgs&) { ctx.quit(); }

void axis(ConsoleContext& ctx, const ConsoleArgs& args) {
    const float value = ctx.parseFloat(args[1], "the axis value");
    if (value < -1.0f || value > 1.0f) ctx.fail("an axis value lies between -1 and 1");
    ctx.world().input().setAxis(engine::Input::Source::Console, args[0], value);
}

// After a load in the same script, the press is for the new scene: the frame that
// carries out the load must not forget it as a press made in the old one.
void down(ConsoleContext& ctx, const ConsoleArgs& args) {
    engine::Input& input = ctx.world().input();
    if (ctx.world().pendingLoad())
        input.pressButtonForComingScene(args[0]);
    else
        input.pressButton(args[0]);
}

// The input the player is taken to use, as texts that name controls speak of it (a sign's
// "{Jump}"): the platform sets it from the last device used, a script by name.
void input(ConsoleContext& ctx, const ConsoleArgs& args) {
    using Source = engine::Input::Source;
    static constexpr std::pair<const char*, Source> kSources[] = {
        {"keyboard", Source::Keyboard}, {"pad", Source::Controller}, {"touch", Source::Touch}};
    for (const auto& [name, source] : kSources)
        if (args[0] == name) return ctx.world().input().setSourceInUse(source);
    ctx.fail("the input in use is keyboard, pad or touch, not \"" + args[0] + "\"");
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("load", {"load N", 1, 1, load}) &&
    registerConsoleCommand("frames", {"frames N", 1, 1, frames}) &&
    registerConsoleCommand("timescale", {"timescale S", 1, 1, timescale}) &&
    registerConsoleCommand("status", {"status", 0, 0, status}) &&
    registerConsoleCommand("quit", {"quit", 0, 0, quit}) &&
    registerConsoleCommand("axis", {"axis NAME V", 2, 2, axis}) &&
    registerConsoleCommand("down", {"down NAME", 1, 1, down}) &&
    registerConsoleCommand("input", {"input keyboard|pad|touch", 1, 1, input});

}  // namespace

}  // namespace app
