// Every level is winnable: its recorded run, played from the spawn with the same inputs,
// still reaches the end line in the same state. A level, the physics or the hero's
// movement that changes on purpose needs its replays recorded again (docs/replays.md).

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_library.h"
#include "game/player/replay_file.h"
#include "replays/level_run.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using replays::LevelRun;

const fs::path kReplays = fs::path(SWORDBOW_TEST_DATA).parent_path() / "replays";

/// At most this share of a winning run's frames may show an enemy inside the ground:
/// enemies walk straight at the hero, so levels place them where that way is clear.
constexpr double kMostFramesInGround = 0.05;

const char* outcomeName(LevelRun::Outcome outcome) {
    switch (outcome) {
        case LevelRun::Outcome::Won:
            return "at the end line";
        case LevelRun::Outcome::Lost:
            return "lost (a fall or the last health)";
        case LevelRun::Outcome::Playing:
            return "short of the end line when the inputs ran out";
    }
    return "?";
}

class Replays : public ::testing::Test {
protected:
    support::HeadlessAds ads_;
    support::TempDir data_{"replays"};
    engine::WorldOptions options_{SWORDBOW_CONTENT, data_.path()};
};

TEST_F(Replays, EveryLevelsRecordedRunStillWinsInTheSameStateEveryTime) {
    const int levels = engine::World(options_).library().buildCount() - 1;
    ASSERT_GT(levels, 0);
    std::printf("level  frames  enemy in ground\n");
    for (int level = 1; level <= levels; ++level) {
        const std::string again =
            "; if the change was meant, record it again: tools/replays/record.sh " +
            std::to_string(level);
        const fs::path file = kReplays / replays::replayFileName(level);
        if (!fs::exists(file)) {
            ADD_FAILURE() << "level " << level << " has no replay (" << file.string() << ")"
                          << again;
            continue;
        }
        const replays::Replay replay = replays::readReplay(file);
        ASSERT_EQ(replay.level, level) << file.string();
        const replays::PlaybackResult first = replays::playBack(options_, replay);
        const replays::PlaybackResult second = replays::playBack(options_, replay);
        EXPECT_EQ(first.state.hash(), second.state.hash())
            << "level " << level << " plays differently on a second run: " << first.state.text()
            << " then " << second.state.text();
        EXPECT_TRUE(first.outcome == LevelRun::Outcome::Won && first.state.hash() == replay.hash)
            << "level " << level << ": the replay ended " << outcomeName(first.outcome) << " in "
            << first.state.text() << ", recorded " << replay.end.text() << again;

        const double share =
            static_cast<double>(first.framesWithEnemyInGround) / std::max(1, first.state.frames);
        std::printf("%5d  %6d  %5.1f%%\n", level, first.state.frames, 100.0 * share);
        EXPECT_LE(share, kMostFramesInGround)
            << "level " << level << ": an enemy is inside the ground in " << 100.0 * share
            << "% of the winning run's frames";
    }
}

}  // namespace
