// The simulated network as played: loads finish by themselves, shown ads cover the
// screen until the player closes the card. Timings are shortened; waits are bounded.
// What must not have happened "yet" is checked only while the wall clock says so: on a
// loaded machine the test itself can be held up past a timing.

#include <chrono>
#include <thread>

#include "adnet/sdk_fixture.h"

namespace adnet_test {
namespace {

using namespace std::chrono_literals;
using adnet::AdKind;
using adnet::Channel;

// The tests measure against these same constants when they decide whether a "not yet" check still
// applies. Change a timing here and not in quick(), or the checks and the network drift apart.
constexpr auto kLoadDelay = 20ms;
constexpr auto kClosableAfter = 150ms;
constexpr auto kVideoLength = 150ms;

adnet::SimulatedTimings quick() {
    adnet::SimulatedTimings t;
    t.loadDelay = kLoadDelay;
    t.interstitialClosableAfter = kClosableAfter;
    t.rewardedVideoLength = kVideoLength;
    return t;
}

/// True while less than `timing` has passed since `start`.
bool within(std::chrono::steady_clock::time_point start,
            std::chrono::steady_clock::duration timing) {
    // steady_clock does not jump when the system time is set, so the difference is real elapsed
    // time.
    return std::chrono::steady_clock::now() - start < timing;
}

class Simulated : public SdkTest {
protected:
    Simulated() : SdkTest(adnet::Network::Simulated, quick()) {}

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : recorder.events()) out.push_back(e.name);
        return out;
    }
    // Polls every 2 ms for up to 10 s and returns false if the condition has not held by then. It
    // serves for state that is read from the Sdk; events are awaited with recorder.waitFor
    // instead.
    template <class Condition>
    static bool eventually(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
};

TEST_F(Simulated, LoadCompletesByItselfFromTheNetworkThread) {
    // Taken before the call, so the measured time is at least as long as the load has been
    // running. An error can only skip the check, not make it fail wrongly.
    const auto asked = std::chrono::steady_clock::now();
    sdk.loadRewardedVideo(kUnit);
    // The state is read first and the clock afterwards. If less than 20 ms have passed at the
    // later moment, the reading was made within the load delay as well.
    const bool readyAtOnce = sdk.isRewardedVideoReady();
    if (within(asked, kLoadDelay)) {
        EXPECT_FALSE(readyAtOnce);
    }
    ASSERT_TRUE(recorder.waitFor(1));
    const auto e = recorder.events()[0];
    EXPECT_EQ(e, (Received{Channel::RewardedVideo, "onAdLoaded", kUnit, {}}));
    EXPECT_NE(e.thread, std::this_thread::get_id());
    EXPECT_TRUE(sdk.isRewardedVideoReady());
}

TEST_F(Simulated, CompleteFinishesALoadEarlyAndItsTimerThenDoesNothing) {
    sdk.loadInterstitial(kUnit);
    sdk.completePendingLoads();
    EXPECT_EQ(recorder.events().size(), 1u);
    // Three times the 20 ms load delay, so the load's own timer has run out before the events are
    // counted again. A second onAdLoaded would make the count 2.
    std::this_thread::sleep_for(60ms);
    sdk.waitUntilIdle();
    EXPECT_EQ(recorder.events().size(), 1u);
}

TEST_F(Simulated, InterstitialCoversUntilClosedAndCannotBeClosedBeforeItsWait) {
    // setReady sends no event, so the list at the end of the test holds just the show's onAdOpened
    // and onAdClosed.
    sdk.setReady(AdKind::Interstitial, true);
    const auto shown = std::chrono::steady_clock::now();
    sdk.showInterstitial();
    ASSERT_TRUE(sdk.isCovering());
    const auto card = sdk.card();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->kind, AdKind::Interstitial);
    // Tried before the clock is read, for the same reason as in the load test: the result counts
    // as early only if the 150 ms are still running afterwards.
    const bool closedEarly = sdk.close();
    if (within(shown, kClosableAfter)) {
        EXPECT_FALSE(card->closable);
        EXPECT_GT(card->secondsLeft, 0.0);
        EXPECT_FALSE(closedEarly);
        EXPECT_TRUE(sdk.isCovering());
    }
    // If the test was held up past the wait, the first close may have succeeded. No card is left
    // then, and reading sdk.card() in the poll would fail.
    if (!closedEarly) {
        ASSERT_TRUE(eventually([&] { return sdk.card()->closable; }));
        EXPECT_EQ(sdk.card()->secondsLeft, 0.0);
        EXPECT_TRUE(sdk.close());
    }
    EXPECT_FALSE(sdk.isCovering());
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened", "onAdClosed"}));
    // The ad is already gone, so a second close has nothing to act on.
    EXPECT_FALSE(sdk.close());
}

TEST_F(Simulated, RewardedVideoClosedAtOnceGivesNoRewardEvent) {
    sdk.setReady(AdKind::RewardedVideo, true);
    const auto shown = std::chrono::steady_clock::now();
    sdk.showRewardedVideo();
    const auto card = sdk.card();
    ASSERT_TRUE(card);
    // In contrast to an interstitial, a rewarded video can be closed from the start; closing early
    // costs the reward.
    EXPECT_TRUE(card->closable);
    EXPECT_TRUE(sdk.close());
    const bool closedBeforeTheEnd = within(shown, kVideoLength);
    // Waits 200 ms in all, so that an end-of-video timer left over from the closed card would have
    // sent its onRewarded by now.
    std::this_thread::sleep_for(kVideoLength + 50ms);  // past the video's end
    sdk.waitUntilIdle();
    if (closedBeforeTheEnd) {
        EXPECT_FALSE(card->watched);
        EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened", "onAdClosed"}));
    }
}

TEST_F(Simulated, RewardedVideoWatchedToItsEndSendsRewardedThenClosed) {
    sdk.setReady(AdKind::RewardedVideo, true);
    sdk.showRewardedVideo();
    // The second event is onRewarded, which is sent when the video ends. The card stays up after
    // that until close is called.
    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_TRUE(sdk.card()->watched);
    EXPECT_EQ(sdk.card()->secondsLeft, 0.0);
    EXPECT_TRUE(sdk.close());
    ASSERT_TRUE(recorder.waitFor(3));
    EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened", "onRewarded", "onAdClosed"}));
    for (const auto& e : recorder.events()) EXPECT_EQ(e.channel, Channel::RewardedVideo);
}

TEST_F(Simulated, NoSecondAdWhileOneCovers) {
    sdk.setReady(AdKind::RewardedVideo, true);
    sdk.setReady(AdKind::Interstitial, true);
    sdk.showRewardedVideo();
    // Ignored because the video still covers the screen. The interstitial stays ready for a later
    // show, which the last check confirms.
    sdk.showInterstitial();
    EXPECT_EQ(sdk.card()->kind, AdKind::RewardedVideo);
    EXPECT_TRUE(sdk.isInterstitialReady());
}

TEST_F(Simulated, ShownBannerStaysWhileItsReplacementLoads) {
    sdk.showBanner(kUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre, 0,
                   "defaultBanner");
    ASSERT_TRUE(eventually([&] { return sdk.banner().shown; }));
    const auto replaced = std::chrono::steady_clock::now();
    sdk.showBanner(kOtherUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre,
                   0, "defaultBanner");
    // The replacement is still loading here, and the banner must not vanish meanwhile. Which unit
    // it shows depends on the load delay, so only that check is tied to the clock.
    const adnet::BannerView meanwhile = sdk.banner();
    EXPECT_TRUE(meanwhile.shown);
    if (within(replaced, kLoadDelay)) {
        EXPECT_EQ(meanwhile.unitId, kUnit);
    }
    ASSERT_TRUE(eventually([&] { return sdk.banner().unitId == kOtherUnit; }));
}

TEST_F(Simulated, SwitchingNetworkDropsWhatTheOldOneScheduled) {
    sdk.loadInterstitial(kUnit);
    sdk.useNetwork(adnet::Network::Headless);
    // Long enough for the old 20 ms timer to run out. Neither that timer nor completing loads on
    // the new network may bring the dropped load back.
    std::this_thread::sleep_for(60ms);
    sdk.completePendingLoads();
    EXPECT_TRUE(recorder.events().empty());
    EXPECT_FALSE(sdk.isInterstitialReady());
}

}  // namespace
}  // namespace adnet_test
