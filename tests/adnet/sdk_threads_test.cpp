// Events arrive on the network thread while the main thread loads, shows and reads.
// Run under ThreadSanitizer (-DSWORDBOW_SANITIZE=thread) to see data races.

#include <atomic>
#include <chrono>
#include <thread>

#include "adnet/sdk_fixture.h"

namespace adnet_test {
namespace {

using namespace std::chrono_literals;
using adnet::AdKind;
using adnet::Channel;

// With next to no delays, events reach the handlers while the main thread is still in its loop,
// which is the overlap this fixture exists to produce.
adnet::SimulatedTimings instant() {
    adnet::SimulatedTimings t;
    t.loadDelay = 0ms;
    t.interstitialClosableAfter = 0ms;
    t.rewardedVideoLength = 1ms;
    return t;
}

class SdkThreads : public SdkTest {
protected:
    SdkThreads() : SdkTest(adnet::Network::Simulated, instant()) {}
};

TEST_F(SdkThreads, CallsFromTheMainThreadRaceFreeWithEventsAndHandlersThatCallBack) {
    // Incremented on the network thread and read on the main thread, hence atomic.
    std::atomic<int> loadedSeen{0};
    sdk.addHandler(Channel::Interstitial, [&](const std::string& name, const std::string&) {
        if (name == "onAdLoaded") {
            ++loadedSeen;
            adnet::Sdk::instance().showInterstitial();
        }
    });
    sdk.addHandler(Channel::RewardedVideo, [](const std::string& name, const std::string&) {
        // The answer does not matter; the call adds a read of Sdk state from the network thread.
        if (name == "onAdLoaded") (void)adnet::Sdk::instance().isRewardedVideoReady();
    });

    constexpr int kRounds = 300;
    for (int i = 0; i < kRounds; ++i) {
        sdk.loadInterstitial(kUnit);
        sdk.loadRewardedVideo(kUnit);
        if (sdk.isRewardedVideoReady()) sdk.showRewardedVideo();
        if (i % 7 == 0)
            sdk.showBanner(kUnit, adnet::BannerSize::SmartBanner,
                           adnet::BannerPosition::BottomCentre, 0, "defaultBanner");
        (void)sdk.banner();
        // The card is fetched once and tested through that one value, because a second call could
        // see a different state.
        if (auto card = sdk.card(); card && card->closable) sdk.close();
        // Adds a handler in rounds 0, 50 and so on up to 250, six in all, while events are being
        // delivered.
        if (i % 50 == 0)
            sdk.addHandler(Channel::Banner, [](const std::string&, const std::string&) {});
        (void)sdk.stats();
        std::this_thread::yield();
    }
    // Closing one ad can make room for another shown by the handler, so this repeats until close
    // has nothing left to do.
    while (sdk.close()) {
    }
    sdk.waitUntilIdle();

    EXPECT_GT(loadedSeen.load(), 0);
    EXPECT_EQ(sdk.stats().interstitialLoads, kRounds);
    // Each onAdLoaded leads to one counted show, even when another ad is covering. Loads in flight
    // are joined, so the number of loaded events itself is not fixed.
    EXPECT_GE(sdk.stats().interstitialShows, loadedSeen.load());
}

TEST_F(SdkThreads, EventsFromSeveralCallerThreadsAllArriveOnTheNetworkThread) {
    sdk.useNetwork(adnet::Network::Headless);
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    {
        // The jthreads join at the end of this scope, so all 4 * 50 = 200 deliveries are complete
        // before the events are read.
        std::vector<std::jthread> callers;
        for (int t = 0; t < kThreads; ++t) {
            callers.emplace_back([&] {
                for (int i = 0; i < kEach; ++i)
                    sdk.deliverAndWait(Channel::Banner, "onAdLoaded", "m");
            });
        }
    }
    const auto events = recorder.events();
    ASSERT_EQ(events.size(), static_cast<std::size_t>(kThreads * kEach));
    for (const auto& e : events) EXPECT_EQ(e.thread, events[0].thread);
}

}  // namespace
}  // namespace adnet_test
