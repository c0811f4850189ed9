// Best times: kept under their own keys, written once per win when the run beats the
// best, shown on the end-of-level menu and under each open level button, and the finish
// panel after the last level. Played through the console on the shipped content.

#include <gmock/gmock.h>

#include <optional>

#include "engine/store.h"
#include "game/menus/best_times.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

class BestTimesRun : public ::testing::Test {
protected:
    // Quarter-second frames: game seconds add up exactly.
    support::RunResult run(const std::string& script) {
        app::AppOptions options;
        options.contentDir = SWORDBOW_CONTENT;
        options.dataDir = data.path();
        options.frameDt = 0.25f;
        return support::runInProcess(script, options);
    }
    // Level 3 won `seconds` after its first frame, a pause of many frames on the way.
    static std::string winLevel3After(int seconds) {
        return "load 3\n"
               "frames 1\n"
               "timescale 0\n"
               "frames 40\n"
               "timescale 1\n"
               "frames " +
               std::to_string(seconds * 4 - 1) +
               "\n"
               "move PlayerMovement 86 5\n"
               "frames 3\n"
               "store get BestTimeMs3\n"
               "store get LevelPassed\n"
               "text Times\n";
    }

    support::TempDir data{"best-times"};
};

TEST_F(BestTimesRun, AWinKeepsTheFastestRunAndNeverTheProgress) {
    auto r = run(winLevel3After(2));
    ASSERT_EQ(r.status, 0) << r.err;
    // The pause does not count; the first win is the best; later ones are told against the
    // best before them.
    EXPECT_THAT(r.lines(), ElementsAre("store BestTimeMs3 = 2000", "store LevelPassed = 3",
                                       "Times text = TIME 0:02.00   NEW BEST!"));
    r = run(winLevel3After(3));
    EXPECT_THAT(r.lines(), ElementsAre("store BestTimeMs3 = 2000", "store LevelPassed = 3",
                                       "Times text = TIME 0:03.00   BEST 0:02.00   +1.00 s"));
    r = run(winLevel3After(1));
    EXPECT_THAT(r.lines(), ElementsAre("store BestTimeMs3 = 1000", "store LevelPassed = 3",
                                       "Times text = TIME 0:01.00   NEW BEST!   -1.00 s"));
}

TEST_F(BestTimesRun, TheEndMenuAndTheHudNameTheLevel) {
    const auto r =
        run("load 14\n"
            "frames 1\n"
            "text LevelHeading\n"
            "move PlayerMovement 86 5\n"
            "frames 1\n"
            "text Heading\n"
            "active Panel\n"
            "active FinishPanel\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // "Level 14", or "Level 14 · " and the map's title.
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_THAT(lines[0], StartsWith("LevelHeading text = Level 14"));
    EXPECT_THAT(lines[1], StartsWith("Heading text = Level 14"));
    EXPECT_THAT(std::vector(lines.begin() + 2, lines.end()),
                ElementsAre("Panel active = true", "FinishPanel active = false"));
}

TEST_F(BestTimesRun, TheLastLevelShowsTheFinishPanelAndStoresOnlyItsTime) {
    const auto r =
        run("store set LevelPassed 70\n"
            "load 71\n"
            "frames 8\n"
            "move PlayerMovement 86 5\n"
            "frames 1\n"
            "active Panel\n"
            "active FinishPanel\n"
            "text Times#2\n"
            "store get BestTimeMs71\n"
            "store get LevelPassed\n"
            "frames 4\n"
            "status\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(),
                ElementsAre("Panel active = false", "FinishPanel active = true",
                            "Times#2 text = TIME 0:02.00   NEW BEST!", "store BestTimeMs71 = 2000",
                            "store LevelPassed = 70", ::testing::StartsWith("scene = 0 ")));
}

TEST_F(BestTimesRun, OpenLevelButtonsShowTheirBest) {
    // Button k starts build index k + 1; level 5's button is Level4, the fourth "Best".
    const auto r =
        run("store set LevelPassed 3\n"
            "store set BestTimeMs3 61234\n"
            "store set BestTimeMs5 9000\n"
            "load 0\n"
            "frames 2\n"
            "text Best#2\n"
            "text Best#3\n"
            "text Best#4\n"
            "press Levels\n"
            "press Reward\n"
            "frames 1\n"
            "text Best#4\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines(),
                ElementsAre("Best#2 text = 1:01.23", "Best#3 text = ", "Best#4 text = ",
                            "log: touch video button -------------", "Best#4 text = 0:09.00"));
}

TEST(BestTimesTest, ARecordOnlyBeatsTheStoredBest) {
    support::TempDir data{"best-record"};
    engine::Store store(data.path());
    struct Case {
        std::optional<int> stored;
        int run;
        bool recorded;
        int after;
    };
    const Case cases[] = {
        {std::nullopt, 5000, true, 5000},  // the first win
        {4000, 5000, false, 4000},         // slower
        {4000, 4000, false, 4000},         // as fast: nothing written
        {4000, 3999, true, 3999},          // faster
        {0, 5000, true, 5000},             // a stored 0 or less is no time at all
        {-7, 5000, true, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        if (c.stored)
            store.setInt(BestTimes::key(9), *c.stored);
        else
            store.remove(BestTimes::key(9));
        EXPECT_EQ(BestTimes::record(store, 9, c.run), c.recorded);
        EXPECT_EQ(BestTimes::read(store, 9), c.after);
        EXPECT_EQ(store.find("LevelPassed"), std::nullopt);
    }
}

TEST(BestTimesTest, FormatsMinutesSecondsAndHundredths) {
    const std::pair<int, const char*> cases[] = {
        {1, "0:00.00"},     {9, "0:00.00"},     {10, "0:00.01"},       {23450, "0:23.45"},
        {59999, "0:59.99"}, {60000, "1:00.00"}, {3725990, "62:05.99"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(BestTimes::format(ms), text) << ms;
}

}  // namespace
