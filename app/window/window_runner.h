#pragma once

#include "app/app_options.h"

namespace app {

/// Plays the game in a window until it is closed (or for --frames N frames, the last
/// one written to --screenshot). Returns the exit status: 0 done, 1 the game could not
/// start, a scene failed to load (the message on standard error) or the screenshot
/// could not be written (the reason in the log).
int runWindowed(const AppOptions& options);

}  // namespace app
