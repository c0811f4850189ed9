#include "engine/render/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>

#include "engine/content/image_size.h"

namespace engine {

SurfacePtr decodeImage(std::string_view bytes, std::string& fault) {
    fault = imageSizeFault(bytes);
    if (!fault.empty()) return nullptr;
    if (bytes.size() > INT_MAX) {
        fault = "the file is too large for the image decoder";
        return nullptr;
    }
    // The decoder the header names, so no other one reads sizes of its own from the bytes.
    SurfacePtr surface(
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1,
                         imageHeader(bytes)->type));
    if (!surface) fault = IMG_GetError();
    return surface;
}

}  // namespace engine
