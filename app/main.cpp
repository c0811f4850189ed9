// Through SDL_main.h, SDL owns the entry point where a platform needs it (phones).
#include <SDL_main.h>

#include "app/app_main.h"

int main(int argc, char* argv[]) { return app::runApp({argv + 1, argv + argc}); }
