#include "game/menus/level_clock.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"
#include "game/menus/best_times.h"
#include "game/player/run_recorder.h"

SB_REGISTER(LevelClock)
void LevelClock::describe(engine::Reflect<LevelClock>&) {}

void LevelClock::onStart() {
    startedAt_ = world().gameTime();
    bestMs_ = BestTimes::read(world().store(), world().currentBuildIndex());
}

int LevelClock::elapsedMs() const {
    if (runMs_) return *runMs_;
    return static_cast<int>((world().gameTime() - startedAt_) * 1000.0);
}

void LevelClock::finish() {
    if (runMs_) return;
    // At least a millisecond: a stored 0 would read as no time at all.
    runMs_ = std::max(1, static_cast<int>(std::lround((world().gameTime() - startedAt_) * 1000.0)));
    // The run's file first: where saves are copied to lasting storage after a store
    // write (a browser's), the write of the best time then takes it along.
    if (auto* recorder = entity().get<RunRecorder>()) recorder->keepIfBest(*runMs_);
    previousBestMs_ = BestTimes::read(world().store(), world().currentBuildIndex());
    newBest_ = BestTimes::record(world().store(), world().currentBuildIndex(), *runMs_);
    if (newBest_) bestMs_ = runMs_;
}
