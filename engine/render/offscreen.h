#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine {

class World;

/// Draws the world's current frame (world and UI, no pressed looks) with SDL's software
/// renderer into a width x height image and writes it as a PNG. Needs no window or
/// video driver. On failure logs why (with the file) and returns false.
bool renderWorldToPng(World& world, const std::filesystem::path& file, int width = 1280,
                      int height = 720);

/// Writes what a renderer has drawn so far (before present) as a PNG; false (logged) on
/// failure.
bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace engine
