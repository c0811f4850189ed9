#pragma once

// An image's size from its header, before any decoder runs: a small file may declare a
// picture of billions of pixels, which the decoder would try to allocate (or overflow).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ImageSize {
    std::int64_t width = 0, height = 0;
};

struct ImageHeader {
    ImageSize size;
    const char* type;  ///< the decoder to use, as SDL_image names it: "PNG", "JPG"
};

/// What a PNG or JPEG header declares; nullopt for any other bytes (or a header too short
/// to say). Only formats whose decoder takes the size from that same place are read: a
/// GIF's frames, say, may be larger than the screen size its header gives.
std::optional<ImageHeader> imageHeader(std::string_view bytes);

/// Empty when the image may be decoded (with the decoder its header names); else why
/// not, for a message: its format is neither, or its size passes limits::kImageSide or
/// limits::kImageBytes.
std::string imageSizeFault(std::string_view bytes);

}  // namespace engine
