#include "app/app_main.h"

int main(int argc, char** argv) { return app::runApp({argv + 1, argv + argc}); }
