#pragma once

#include <string>

struct SDL_RWops;

namespace engine {

/// An SDL stream reading content bytes in place, for IMG_Load_RW, TTF_OpenFontRW,
/// Mix_LoadMUS_RW and the like (give it to them to free). A font and streamed music go on
/// reading from it long after they open, so `bytes` must outlive what is opened from it.
SDL_RWops* streamOver(const std::string& bytes);

}  // namespace engine
