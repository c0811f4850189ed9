#pragma once

// A recorded run of one level: the player's inputs frame by frame, and what the level
// looked like when the hero crossed the end line; a player's best run also keeps where
// the hero was drawn (the ghost of the next visit). docs/replays.md describes the file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace replays {

/// What a player does in one frame: the axis held, and the presses made before it.
struct FrameInput {
    std::int8_t axis = 0;  ///< -1, 0 or 1: left pad, none, right pad
    bool jump = false;
    bool sword = false;
    bool bow = false;

    bool operator==(const FrameInput&) const = default;
};

/// The state a replay ends in, as far as the test compares it.
struct EndState {
    float x = 0.0f, y = 0.0f;  ///< the hero's feet
    int health = 0;
    int arrows = 0;
    int enemies = 0;  ///< enemies still in the level
    int frames = 0;   ///< frames played, up to and including the one that won

    /// One line, positions to a thousandth of a unit: what the hash covers.
    std::string text() const;
    /// FNV-1a of text().
    std::uint64_t hash() const;
};

/// The hero as drawn at the end of one fixed step: feet, sprite frame, facing.
struct PathPoint {
    float x = 0.0f, y = 0.0f;
    int frame = 0;
    bool facingLeft = false;

    bool operator==(const PathPoint&) const = default;
};

struct Replay {
    int level = 0;
    std::vector<FrameInput> inputs;
    EndState end;
    std::uint64_t hash = 0;  ///< as read from the file; end.hash() when recorded
    /// Kept with a player's best run only: its time in milliseconds of game time, the
    /// fingerprint of the level's files it was won on, and the hero's path, one point
    /// at the start and one after every fixed step.
    std::optional<int> timeMs;
    std::optional<std::uint64_t> levelFiles;
    std::vector<PathPoint> path;
};

/// The most frames a file may hold (over four hours of play): a damaged count cannot
/// ask for more memory than that.
inline constexpr std::size_t kMaxFrames = 1'000'000;

/// A replay file that cannot be read: "file: line N: why".
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The inputs as runs: "<count><axis><presses>", axis one of L . R, presses any of
/// j s b made in the first frame of the run.
std::string encodeInputs(const std::vector<FrameInput>& inputs);
/// The inverse of encodeInputs, appended to `inputs`; throws std::invalid_argument naming
/// the bad run, also when the frames would pass kMaxFrames.
void decodeInputs(const std::string& runs, std::vector<FrameInput>& inputs);
std::vector<FrameInput> decodeInputs(const std::string& runs);

std::string formatReplay(const Replay& replay);
/// Parses a replay file's text; `name` (the file) goes into the messages.
Replay parseReplay(const std::string& text, const std::string& name);

Replay readReplay(const std::filesystem::path& file);
void writeReplay(const std::filesystem::path& file, const Replay& replay);

/// tests/replays/levelNN.replay for level NN.
std::filesystem::path replayFileName(int level);

}  // namespace replays
