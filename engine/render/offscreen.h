#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace engine {

class World;

/// Draws the world's current frame (world and UI, no pressed looks) with SDL's software
/// renderer into a width x height image and writes it as a PNG. Needs no window or
/// video driver. On failure returns false with why (naming the file) in `why`, or
/// logged when `why` is null.
bool renderWorldToPng(World& world, const std::filesystem::path& file, int width = 1280,
                      int height = 720, std::string* why = nullptr);

/// Writes what a renderer has drawn so far (before present) as a PNG; on failure false,
/// with why as for renderWorldToPng.
bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file,
                     std::string* why = nullptr);

}  // namespace engine
