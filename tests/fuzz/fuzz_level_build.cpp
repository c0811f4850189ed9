// The whole level build: a level scene and its Tiled map, as a build list entry
// builds them, over the shipped templates and tilesets. The first .tmj part is the
// map (else the first shipped level), the first scenes/ part the scene (else the
// shipped level scene). Faults must come as LoadError.

#include <optional>
#include <string>

#include "engine/content/content_files.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitBundle(data, size);
    std::string scene = "scenes/level.json", map = "levels/level01.tmj";
    bool mapGiven = false, sceneGiven = false;
    for (const fuzz::Part& part : parts) {
        if (!mapGiven && part.path.ends_with(".tmj")) map = part.path, mapGiven = true;
        if (!sceneGiven && part.path.starts_with("scenes/") && part.path.ends_with(".json"))
            scene = part.path, sceneGiven = true;
    }
    if (!mapGiven && !sceneGiven) return 0;
    const fuzz::WrittenParts written(parts);
    try {
        engine::World world({.contentDir = fuzz::scratchFiles().root()});
        world.library().buildFile(world, scene, map);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
