// The Tiled map reader: a map (first part) with the external tilesets and object
// templates it names, in every layer encoding. Faults must come as LoadError.

#include "engine/content/content_files.h"
#include "engine/load_error.h"
#include "engine/tiled/tiled_map.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::splitBundle(data, size);
    if (parts.empty()) return 0;
    const fuzz::WrittenParts written(parts);
    try {
        engine::tiled::loadTiledMap(fuzz::scratchFiles(), parts.front().path);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
