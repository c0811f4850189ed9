#pragma once

#include <vector>

#include "engine/handle.h"
#include "engine/reflect.h"
#include "game/player/replay_file.h"

/// Keeps what the player does in one visit of a level, frame by frame as a replay holds
/// it (the axis, jump, and taps of the HUD's sword and bow buttons), and where the hero
/// is drawn after every fixed step. At the win the level's clock hands it the run's time
/// and it stores the run as the level's best run (BestRunFile) unless a faster one won
/// on the same level files is kept. It only reads the world. Sits beside the LevelClock.
class RunRecorder final : public engine::Component {
    SB_COMPONENT(RunRecorder)
public:
    /// Listens to the HUD's sword and bow buttons.
    void onStart() override;
    /// The frame's input, once the clicks of the frame have run.
    void onUpdate() override;
    /// The hero's place after the step before, the first one the spawn.
    void onFixedUpdate() override;

    /// Listeners of the HUD's buttons.
    void SwordTapped() { sword_ = true; }
    void BowTapped() { bow_ = true; }
    /// The level is won in `runMs` of game time; the first call of a visit counts.
    void keepIfBest(int runMs);

private:
    void recordInput();
    engine::Entity* hero();
    replays::PathPoint heroPoint(engine::Entity& hero) const;
    replays::EndState endState(engine::Entity& hero) const;

    engine::EntityHandle hero_;
    std::vector<replays::FrameInput> inputs_;
    std::vector<replays::PathPoint> path_;
    bool sword_ = false, bow_ = false;
    std::uint64_t recordedFrame_ = 0;  ///< the world's frame count when the last input came
    bool kept_ = false;
};
