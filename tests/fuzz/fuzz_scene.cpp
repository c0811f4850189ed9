// The scene reader with templates: a scene file (first part) and any templates it
// uses, built into a fresh world. Faults must come as LoadError.

#include "engine/content/content_files.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitBundle(data, size);
    if (parts.empty()) return 0;
    const fuzz::WrittenParts written(parts);
    try {
        engine::World world({.contentDir = fuzz::scratchFiles().root()});
        world.library().buildFile(world, parts.front().path);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
