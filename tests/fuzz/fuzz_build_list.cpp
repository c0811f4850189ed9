// The build list: the input is content/build.json. Faults must come as LoadError.

#include <string_view>

#include "engine/content/content_files.h"
#include "engine/scene/scene_library.h"
#include "engine/world.h"
#include "fuzz_content.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::WrittenParts written({{"build.json", text}});
    try {
        engine::SceneLibrary library(fuzz::scratchFilesShared());
        for (int i = 0; i < library.buildCount(); ++i) library.entry(i);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
