// The bot finds a win with a player's inputs, and the win it hands over plays back the
// same from the spawn; on a self-running stage it only ever chooses when to jump. Its
// taps reach the HUD's buttons.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "replays/bot.h"
#include "replays/level_run.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ReplayBot : public ::testing::Test {
protected:
    support::HeadlessAds ads_;
    support::TempDir data_{"bot"};
    engine::WorldOptions options_{SWORDBOW_CONTENT, data_.path()};
};

TEST_F(ReplayBot, FindsAWinThatPlaysBackTheSame) {
    const struct {
        int level;
        bool runsByItself;
    } cases[] = {{1, false}, {7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        replays::BotLimits limits;
        limits.maxTries = 2000;
        const replays::BotResult found = replays::findWinningRun(options_, c.level, limits);
        ASSERT_TRUE(found.replay) << "closest " << found.bestDistance << " cells";
        EXPECT_LE(found.deaths, found.tries);
        const replays::Replay& replay = *found.replay;
        EXPECT_EQ(replay.level, c.level);
        EXPECT_EQ(replay.end.frames, static_cast<int>(replay.inputs.size()));
        const replays::PlaybackResult back = replays::playBack(options_, replay);
        EXPECT_EQ(back.outcome, replays::LevelRun::Outcome::Won);
        EXPECT_EQ(back.state.hash(), replay.hash)
            << back.state.text() << " vs " << replay.end.text();
        const bool axisOnlyZero =
            std::all_of(replay.inputs.begin(), replay.inputs.end(),
                        [](const replays::FrameInput& in) { return in.axis == 0; });
        EXPECT_EQ(axisOnlyZero, c.runsByItself);
    }
}

// The bot fights only through the HUD's buttons: a tap must reach them where the HUD
// keeps them, or every strike and shot of a search is lost.
TEST_F(ReplayBot, TapsOnTheHudsBowAndSwordButtonsAreMade) {
    replays::LevelRun run(options_, 1);
    for (int k = 0; k < 30; ++k) run.step({});
    const int arrows = run.state().arrows;
    replays::FrameInput shot;
    shot.bow = true;
    run.step(shot);
    for (int k = 0; k < 30; ++k) run.step({});
    EXPECT_EQ(run.state().arrows, arrows - 1);
}

// The bot keeps the run it stands in alive while it plays others from the spawn, and
// throws away those that lead nowhere. The game keeps health, arrows and each level's
// game master in class-wide fields, so a run played beside others must still end as
// its inputs end alone; else a search wins where its replay does not.
TEST_F(ReplayBot, RunsAliveTogetherEachEndAsTheirInputsAlone) {
    const fs::path replays = fs::path(SWORDBOW_TEST_DATA).parent_path() / "replays";
    // Two recorded wins that lose health and arrows on the way.
    const replays::Replay first = replays::readReplay(replays / replays::replayFileName(1));
    const replays::Replay second = replays::readReplay(replays / replays::replayFileName(3));
    constexpr std::size_t kSecondFrom = 400, kTriedAt = 900, kTriedFrames = 300;
    ASSERT_GT(first.inputs.size(), kTriedAt);

    replays::LevelRun a(options_, first.level);
    std::unique_ptr<replays::LevelRun> b;
    std::size_t k = 0;
    for (; k < first.inputs.size() || (b && b->outcome() == replays::LevelRun::Outcome::Playing);
         ++k) {
        if (k < first.inputs.size()) a.step(first.inputs[k]);
        if (k == kSecondFrom) b = std::make_unique<replays::LevelRun>(options_, second.level);
        if (b && k > kSecondFrom && k - kSecondFrom <= second.inputs.size())
            b->step(second.inputs[k - kSecondFrom - 1]);
        if (k == kTriedAt) {
            // A try that leads nowhere, made and thrown away meanwhile.
            replays::LevelRun tried(options_, first.level);
            for (std::size_t t = 0; t < kTriedFrames; ++t) tried.step(first.inputs[t]);
        }
    }
    for (const auto& [run, replay] : {std::pair{&a, &first}, std::pair{b.get(), &second}}) {
        SCOPED_TRACE("level " + std::to_string(replay->level));
        EXPECT_EQ(run->outcome(), replays::LevelRun::Outcome::Won);
        EXPECT_EQ(run->state().text(), replay->end.text());
    }
}

}  // namespace
