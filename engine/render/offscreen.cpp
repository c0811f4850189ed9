/*
 * Produces PNG files from a world or from a live renderer. Both routes end with an ARGB8888
 * surface handed to writePng: one draws into it directly through a software renderer, the other
 * reads a renderer's output back into it. Failures go through fail, which asks SDL for its reason
 * at that moment, so another SDL call in between could replace the message.
 */
#include "engine/render/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl_ptr.h"
#include "engine/world.h"

namespace engine {

namespace {
// "cannot write FILE: what: SDL's reason", or without `what` when SDL's reason says it.
bool fail(const std::filesystem::path& file, const char* what, std::string* why) {
    std::string message = "cannot write " + file.string() + ": ";
    if (what) message += std::string(what) + ": ";
    message += SDL_GetError();
    if (why)
        *why = message;
    else
        log("screenshot: " + message);
    return false;
}

bool writePng(SDL_Surface* surface, const std::filesystem::path& file, std::string* why) {
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) return fail(file, nullptr, why);
    return true;
}
}  // namespace

bool renderWorldToPng(World& world, const std::filesystem::path& file, int width, int height,
                      std::string* why) {
    // Declared before the renderer and so destroyed after it: the software renderer draws into
    // this surface's pixels.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return fail(file, "cannot make an image", why);
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return fail(file, "cannot make a software renderer", why);
    {
        SceneRenderer scene(renderer.get(), world.sharedContent());
        scene.draw(world);
        // SDL may queue draw commands; the flush puts them into the surface before it is saved.
        SDL_RenderFlush(renderer.get());
    }
    return writePng(surface.get(), file, why);
}

bool saveRendererPng(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* why) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return fail(file, "no output size", why);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return fail(file, "cannot make an image", why);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                             surface->pitch) != 0)
        return fail(file, "cannot read the frame", why);
    return writePng(surface.get(), file, why);
}

}  // namespace engine
