#pragma once

// What both front ends, the window and the headless runner, do to start the game, so
// a run starts the same way whichever of them plays it.

#include "app/app_options.h"
#include "engine/world.h"

namespace app {

enum class FrontEnd { Window, Headless };

/// The World of a run: the content and data folders the flags give; a player sits at
/// the window.
engine::WorldOptions worldOptionsFor(const AppOptions& options, FrontEnd frontEnd);

/// Before build index 0 loads: the ad service and the ad ids (ads.json of the content
/// the World reads). The
/// service is none with --ads off; otherwise the simulated network, which without a
/// window closes shown ads at once and waits for the console to finish loads, so
/// scripts never block.
void startAds(const AppOptions& options, const engine::ContentFiles& content, FrontEnd frontEnd);

}  // namespace app
