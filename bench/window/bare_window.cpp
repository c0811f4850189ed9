// A bare SDL window: the game's window size and flags, the renderer it asks for, and
// nothing drawn but the clear colour. The baseline of the windowed rows
// (tools/bench_window.py): the game's peak memory at the main menu and its start to the
// first frame stand beside this program's.
//
// Usage: bench_bare_window [FRAMES]   presents FRAMES empty frames (default 1), then quits
// and prints which renderer and GL driver drew them.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// As the game's window opens on a screen it fits (app/window/sdl_window.cpp).
constexpr int kWidth = 1280, kHeight = 720;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string glDriver(const SDL_RendererInfo& info) {
    if (std::string(info.name).rfind("opengl", 0) != 0) return "none";
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    if (argc > 2 || frames < 1) {
        std::fprintf(stderr, "usage: bench_bare_window [FRAMES >= 1]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bench_bare_window: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer %s, GL driver %s, video driver %s\n", info.name, glDriver(info).c_str(),
                SDL_GetCurrentVideoDriver());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
