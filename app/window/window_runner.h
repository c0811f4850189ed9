#pragma once

#include "app/app_options.h"

namespace app {

/// Plays the game in a window until it is closed (or for --frames N frames, the last
/// one written to --screenshot). Returns the exit status: 0 done, 1 the game could not
/// start or a scene failed to load (the message on standard error).
int runWindowed(const AppOptions& options);

}  // namespace app
