#pragma once

#include <cstddef>
#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "game/player/replay_file.h"

/// The race against the level's best run: while the player's Ghosts choice is on and a
/// best run won on the same level files is stored, a see-through hero named "Ghost"
/// runs that run's path beside the player. It is drawn only: no body, no collider, no
/// tag, nothing any game code looks for, so the world plays exactly as without it. Like
/// the hero it is drawn between its last two fixed steps. A stored run won on other level
/// files (the level changed since) or that does not end past the end line is dropped with
/// a log line. Sits beside the LevelClock.
class GhostRace final : public engine::Component {
    SB_COMPONENT(GhostRace)
public:
    static constexpr const char* kGhostName = "Ghost";

    void onStart() override;
    /// Counts the steps of this visit: the ghost is where the run was after as many.
    void onFixedUpdate() override;
    /// Places the ghost for this frame's drawing; removes it at the path's end, or when
    /// Ghosts is switched off.
    void onUpdate() override;

private:
    /// The stored run when it may be shown; drops it otherwise.
    std::optional<replays::Replay> runToShow() const;

    std::vector<replays::PathPoint> path_;
    engine::EntityHandle ghost_;
    std::size_t steps_ = 0;
};
