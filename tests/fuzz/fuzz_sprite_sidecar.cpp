// Sprite sidecars: the input is the .json beside a 4096 x 4096 image (every shipped
// sidecar fits it). Faults must come as LoadError; a sheet read has its frames inside
// the image.

#include <cstdlib>
#include <string_view>

#include "engine/render/texture_cache.h"
#include "engine/world.h"

constexpr int kSide = 4096;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Texture image{nullptr, kSide, kSide, nullptr};
    try {
        const engine::SpriteSheet sheet = engine::parseSpriteSheet(
            std::string_view(reinterpret_cast<const char*>(data), size), "art/fuzz.json", image);
        for (const auto& frame : sheet.frames) {
            const auto& r = frame.rect;
            if (r.x < 0 || r.y < 0 || r.w < 1 || r.h < 1 || r.x + r.w > kSide || r.y + r.h > kSide)
                std::abort();
        }
    } catch (const engine::LoadError&) {
    }
    return 0;
}
