/*
 * Wraps the string's own buffer in a read-only stream, without copying.
 */
#include "engine/content/sdl_stream.h"

#include <SDL_rwops.h>

namespace engine {

SDL_RWops* streamOver(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace engine
