// sound NAME: how often the game asked for an effect (counted with or without a device).

#include <string>

#include "app/console/console.h"
#include "engine/audio/sound.h"

namespace app {

namespace {

void sound(ConsoleContext& ctx, const ConsoleArgs& args) {
    ctx.print("sound " + args[0] +
              " played = " + std::to_string(engine::Sound::playCount(args[0])));
}

[[maybe_unused]] const bool registered =
    registerConsoleCommand("sound", {"sound NAME", 1, 1, sound});

}  // namespace

}  // namespace app
