#pragma once

// One level played from its spawn with a player's inputs, a frame at a time, in a
// World of its own: the bot searches with it and the replay test plays files back
// through it, so both see exactly the same game.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect.h"
#include "engine/world.h"
#include "game/player/replay_file.h"
#include "replays/terrain.h"

namespace replays {

/// The real time step of a frame: the headless runner's default.
inline constexpr float kFrameDt = 1.0f / 60.0f;

/// Puts the class-wide run state (health, arrows, skin, run speed) back to a fresh
/// start's, as a replay begins from.
void resetRunState();

class LevelRun {
public:
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;
    ~LevelRun();

    enum class Outcome {
        Playing,
        Won,   ///< the hero is at or past the end line
        Lost,  ///< the level asked to start again: a fall or the last health
    };

    /// Resets the run state and loads `level` now; its first frame has not run yet.
    LevelRun(const engine::WorldOptions& options, int level);

    /// Holds the axis, makes the presses (jump through the input layer, sword and bow
    /// as taps on their buttons) and runs one frame. Does nothing once the run is over.
    Outcome step(const FrameInput& input);
    Outcome outcome() const { return outcome_; }
    int frames() const { return frames_; }

    EndState state() const;
    /// Frames in which some enemy's collider reached into a solid tile.
    int framesWithEnemyInGround() const { return enemyInGround_; }
    /// The enemy that was inside the ground in the most frames ("" if none was), and
    /// those frames: the one to move when a map's share is too high.
    std::pair<std::string, int> mostInGround() const;

    engine::World& world() { return *world_; }
    const Terrain& terrain() const { return *terrain_; }
    /// The hero of the spawn, or nullptr once it is gone.
    engine::Entity* hero() const { return hero_.get(); }

private:
    /// The game keeps the run state and each level's single objects (its game master,
    /// its level control) in class-wide fields, one world's at a time. The bot keeps
    /// several runs alive, so the run that plays or is read puts its own values in,
    /// after keeping those of the run that had them: every run sees only its own world.
    void takeClassWideFields() const;

    void press(const char* buttonName);
    /// Counts the frame for each enemy inside the ground; true if any was.
    bool countEnemiesInGround();

    mutable std::vector<engine::FieldValue> classWide_;  ///< kept while another run has them
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<Terrain> terrain_;
    engine::EntityHandle hero_;
    int level_;
    int frames_ = 0;
    int enemyInGround_ = 0;
    std::map<std::string, int> inGroundByEnemy_;
    Outcome outcome_ = Outcome::Playing;
};

/// Plays a replay's inputs from the spawn until they end or the run is over.
struct PlaybackResult {
    LevelRun::Outcome outcome;
    EndState state;
    int framesWithEnemyInGround;
    std::pair<std::string, int> mostInGround;
};
PlaybackResult playBack(const engine::WorldOptions& options, const Replay& replay);

}  // namespace replays
