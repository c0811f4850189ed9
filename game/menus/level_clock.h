#pragma once

#include <optional>

#include "engine/reflect.h"

/// Times a level's run in game seconds (a pause stops it) from the level's first frame
/// to its first frame at the end line, and keeps the level's best time: at the first
/// finish of a visit it stores the run when it beats the best, and hands the run to the
/// RunRecorder beside it (the best run's inputs and path). Sits beside the level's
/// LevelControlScript, which calls finish.
class LevelClock final : public engine::Component {
    SB_COMPONENT(LevelClock)
public:
    void onStart() override;
    /// Stops the clock and records the run; later calls change nothing.
    void finish();

    bool finished() const { return runMs_.has_value(); }
    /// The run's time so far, in whole milliseconds; the run's time once finished.
    int elapsedMs() const;
    /// This run's time, once finished.
    std::optional<int> runMs() const { return runMs_; }
    /// The level's best time: with the run counted once finished.
    std::optional<int> bestMs() const { return bestMs_; }
    /// The run beat the stored best (or was the first win).
    bool newBest() const { return newBest_; }
    /// The best time before this run, if there was one: what the run is measured against.
    std::optional<int> previousBestMs() const { return previousBestMs_; }

private:
    double startedAt_ = 0.0;
    std::optional<int> runMs_;
    std::optional<int> bestMs_;
    std::optional<int> previousBestMs_;
    bool newBest_ = false;
};
