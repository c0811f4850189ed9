#pragma once

#include <string>
#include <string_view>

#include "engine/render/sdl_ptr.h"

namespace engine {

/// Decodes an image file's bytes into a surface, once its header has shown a size within
/// engine/limits.h. Null with `fault` set (no label) when it is refused or cannot be read.
SurfacePtr decodeImage(std::string_view bytes, std::string& fault);

}  // namespace engine
