#pragma once

#include "engine/entity.h"
#include "engine/reflect.h"

class LevelClock;

/// The level clock in play, for players who race themselves: while ShowClock is on it
/// shows `face` and writes the run's time ("0:23.45", stopped at the finish) of the
/// level's LevelClock into the Text below it; off, or in a scene without a clock, the
/// face is hidden.
class LevelClockDisplay final : public engine::Component {
    SB_COMPONENT(LevelClockDisplay)
public:
    void onStart() override;
    void onUpdate() override;

    engine::EntityHandle face;

private:
    engine::Handle<LevelClock> clock_;
    int seenRevision_ = -1;
    bool shown_ = false;
};
