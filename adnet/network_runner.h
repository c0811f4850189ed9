#pragma once

// What runs the ad network's tasks: its own thread, as a real SDK has, except in a browser
// page, where a thread would need cross-origin isolation from the server; there the game
// serves a queue from its frame loop (Sdk::serveDue).

#ifdef __EMSCRIPTEN__
#include "adnet/network_queue.h"
namespace adnet {
using NetworkRunner = NetworkQueue;
}  // namespace adnet
#else
#include "adnet/network_thread.h"
namespace adnet {
using NetworkRunner = NetworkThread;
}  // namespace adnet
#endif
