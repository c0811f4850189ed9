#pragma once

// The bot that wins a level with a player's inputs only. It plans on the map (a
// distance field to the end line) and searches over short moves: runs of a few frames,
// jumps with the axis held in different ways, strikes and shots when an enemy is near,
// backing off. The game cannot be saved and restored, so each try plays the level
// again from its spawn with the moves found so far, then the new one; the engine runs
// fast enough headless for that to take seconds.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/world.h"
#include "game/player/replay_file.h"

namespace replays {

struct BotLimits {
    /// Plays of the level (each from the spawn) before the bot gives up.
    int maxTries = 40000;
    /// A winning run must end within this many frames.
    int maxFrames = 60 * 240;
};

struct BotResult {
    std::optional<Replay> replay;  ///< empty when no win was found within the limits
    int tries = 0;                 ///< plays of the level
    int deaths = 0;                ///< plays that ended in a fall or the last health lost
    float bestDistance = 0.0f;     ///< cells to the end line at the closest approach
};

BotResult findWinningRun(const engine::WorldOptions& options, int level,
                         const BotLimits& limits = {});

}  // namespace replays
