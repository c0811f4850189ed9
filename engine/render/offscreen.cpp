#include "engine/render/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/world.h"

namespace engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

bool fail(const std::filesystem::path& file, const char* what) {
    log("screenshot " + file.string() + ": " + what + ": " + SDL_GetError());
    return false;
}

bool writePng(SDL_Surface* surface, const std::filesystem::path& file) {
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) return fail(file, "cannot write PNG");
    return true;
}
}  // namespace

bool renderWorldToPng(World& world, const std::filesystem::path& file, int width, int height) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return fail(file, "cannot make an image");
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return fail(file, "cannot make a software renderer");
    {
        SceneRenderer scene(renderer.get(), world.options().contentDir);
        scene.draw(world);
        SDL_RenderFlush(renderer.get());
    }
    return writePng(surface.get(), file);
}

bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(file, "no output size");
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return fail(file, "cannot make an image");
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0)
        return fail(file, "cannot read the frame");
    return writePng(surface.get(), file);
}

}  // namespace engine
