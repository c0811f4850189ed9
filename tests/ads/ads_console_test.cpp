// The console's ads commands against a scene with an ad manager, through the executable
// (one process per run: the ad network is one per process).

#include <gmock/gmock.h>

#include <algorithm>

#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace {

using support::RunResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kContent = std::filesystem::path(SWORDBOW_TEST_DATA) / "ads/content";

// Runs the script in a new process over the small test content, with a scratch data folder of its
// own, so no run sees another's ad counts or saved data. The scratch folder has to stay in scope
// until runBinary returns. `extra` goes after the standard arguments.
RunResult run(const std::string& script, const std::vector<std::string>& extra = {}) {
    support::TempDir scratch("ads");
    std::vector<std::string> args{"--headless", "--content", kContent.string(), "--data-dir",
                                  (scratch.path() / "data").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return support::runBinary(args, script, scratch.path());
}

// The frame at the start lets the manager set itself up, hence inits=1 and one handler per channel
// before any ad call. ThisVideoAd then accounts for one interstitial load and one show. The
// rewarded ad is made ready from the console instead, so it is shown while rewarded_loads stays 0.
TEST(AdsConsole, DrivesTheSimulatedNetworkAndCountsTheGamesCalls) {
    const RunResult r =
        run("frames 1\n"
            "ads stats\n"
            "call AdManager AdManagerAdmob.ThisVideoAd\n"
            "ads complete\n"
            "ads ready rewarded true\n"
            "call AdManager AdManagerAdmob.ThisRewardAd\n"
            "ads event banner onAdOpened a message   with spaces\n"
            "ads stats\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    EXPECT_THAT(lines, ::testing::Contains(
                           "ads inits=1 handlers=1/1/1 interstitial_loads=0 rewarded_loads=0 "
                           "interstitial_shows=0 rewarded_shows=0 banners=0"));
    EXPECT_THAT(lines, ::testing::Contains("log: touch inst button -------------"));
    // The three spaces inside the message come through unchanged, so the command must pass on the
    // rest of its line as typed, not split into words and joined again.
    EXPECT_THAT(lines,
                ::testing::Contains(
                    "log: handler onAdmobBannerEvent---onAdOpened   a message   with spaces"));
    EXPECT_EQ(lines.back(),
              "ads inits=1 handlers=1/1/1 interstitial_loads=1 rewarded_loads=0 "
              "interstitial_shows=1 rewarded_shows=1 banners=0");
}

// The game's own scenes: the kept ad manager and one hero, however many levels started.
TEST(AdsConsole, LevelStartsKeepOneHandlerPerChannelPerLiveOwner) {
    support::TempDir scratch("ads");
    std::string script = "frames 1\n";
    // Twelve loads go round build indices 1, 2, 3 four times, with two frames after each. Handlers
    // left behind by an earlier level would raise the counts with every load.
    for (int i = 0; i < 12; ++i) script += "load " + std::to_string(1 + i % 3) + "\nframes 2\n";
    script += "ads stats\nads event interstitial onAdClicked x\n";
    const RunResult r = support::runBinary({"--headless", "--content", SWORDBOW_CONTENT,
                                            "--data-dir", (scratch.path() / "data").string()},
                                           script, scratch.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    // The space that ends the prefix matters: without it, 2/2/20 would pass as well.
    EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith("ads inits=1 handlers=2/2/2 ")));
    // The stats line gives registered handlers; this counts deliveries. One event must be logged
    // twice, once for each live owner.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "log: handler onAdmobEvent---onAdClicked   x"),
              2);
}

// Completing the pending load does not make an ad ready here, so the second ThisVideoAd has to ask
// for a load again: two calls, two loads, no show.
TEST(AdsConsole, OffNetworkIsNeverReady) {
    const RunResult r =
        run("frames 1\n"
            "call AdManager AdManagerAdmob.ThisVideoAd\n"
            "ads complete\n"
            "call AdManager AdManagerAdmob.ThisVideoAd\n"
            "ads stats\n",
            {"--ads", "off"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.lines().back(), HasSubstr("interstitial_loads=2"));
    EXPECT_THAT(r.lines().back(), HasSubstr("interstitial_shows=0"));
}

TEST(AdsConsole, BadAdsCommandsNameTheLine) {
    const struct {
        const char* command;
        const char* why;
    } cases[] = {
        {"ads ready video true", "unknown ad kind"},
        {"ads ready interstitial maybe", "maybe"},
        {"ads event tv onAdLoaded x", "unknown ad channel"},
        {"ads stats now", "wrong number of arguments"},
        {"ads dance", "unknown ads action"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const RunResult r = run(std::string("frames 1\n") + c.command + "\n");
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr("error: line 2: "));
        EXPECT_THAT(r.err, HasSubstr(c.why));
    }
}

}  // namespace
