// Notes the moment of each frame the desktop game presents, for tools/web/bench.sh: the
// desktop's twin of the browser's animation-frame times. Preloaded into the game
// (LD_PRELOAD) with SWORDBOW_PRESENT_TIMES naming the file of milliseconds, one a line.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*present)(SDL_Renderer*);
    static FILE* out;
    if (!present) {
        present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        const char* file = getenv("SWORDBOW_PRESENT_TIMES");
        out = file ? fopen(file, "w") : NULL;
        if (out) setvbuf(out, NULL, _IOLBF, 0);  // the game may end without closing it
    }
    present(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (out) fprintf(out, "%.4f\n", now.tv_sec * 1e3 + now.tv_nsec / 1e6);
}
