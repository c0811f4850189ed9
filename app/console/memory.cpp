// memory: bytes held by kind, now and at most since the start. Textures and fonts live
// with a renderer: the window's, or in the headless runner only while `screenshot` draws,
// so there the most held at once is the figure to read.

#include <string>

#include "app/console/console.h"
#include "engine/memory_tally.h"
#include "engine/tiled/tile_map_layer.h"

namespace app {

namespace {

constexpr const char* kKindNames[engine::kMemoryKinds] = {"textures", "fonts", "sounds"};

void memory(ConsoleContext& ctx, const ConsoleArgs&) {
    const auto figures = engine::memoryFigures();
    std::string now = "memory", most = "memory most";
    for (std::size_t i = 0; i < engine::kMemoryKinds; ++i) {
        now += " " + std::string(kKindNames[i]) + "=" + std::to_string(figures[i].now);
        most += " " + std::string(kKindNames[i]) + "=" + std::to_string(figures[i].most);
    }
    ctx.print(now + " maps=" + std::to_string(engine::mapBufferBytes(ctx.world())));
    ctx.print(most);
}

[[maybe_unused]] const bool registered = registerConsoleCommand("memory", {"memory", 0, 0, memory});

}  // namespace

}  // namespace app
