// Images: the input is an image file as content holds it. The header check comes before
// any decoder runs, so whatever size a header declares, a decoded picture stays within
// the limits, and nothing crashes or runs out of memory.

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/limits.h"
#include "engine/render/image_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string fault;
    const engine::SurfacePtr image =
        engine::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), fault);
    if (image && (image->w > engine::limits::kImageSide || image->h > engine::limits::kImageSide ||
                  std::int64_t{image->w} * image->h * 4 > engine::limits::kImageBytes))
        std::abort();
    return 0;
}
