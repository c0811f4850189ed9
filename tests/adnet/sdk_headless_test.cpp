// The headless network: loads wait for completePendingLoads, shown ads close at once.

#include <thread>

#include "adnet/sdk_fixture.h"

namespace adnet_test {
namespace {

using adnet::AdKind;
using adnet::Channel;

// One row per ad kind for the HeadlessKind tests. The label becomes part of the test name, so it
// must be unique and made of letters, digits or underscores, as GoogleTest demands.
struct KindCase {
    const char* label;
    AdKind kind;
    Channel channel;
    // Event names in the order in which a show delivers them. The onAdLoaded of the load before it
    // is not part of the list.
    std::vector<std::string> showEvents;
};

const KindCase kKinds[] = {
    {"Interstitial", AdKind::Interstitial, Channel::Interstitial, {"onAdOpened", "onAdClosed"}},
    {"RewardedVideo",
     AdKind::RewardedVideo,
     Channel::RewardedVideo,
     {"onAdOpened", "onRewarded", "onAdClosed"}},
};

// Hides the kind under test behind ready, load and show, so that one test body runs for both rows
// of kKinds. A new kind needs a row there and a branch in these three methods.
class HeadlessKind : public SdkTest, public ::testing::WithParamInterface<KindCase> {
protected:
    bool ready() const {
        return GetParam().kind == AdKind::Interstitial ? sdk.isInterstitialReady()
                                                       : sdk.isRewardedVideoReady();
    }
    void load(const std::string& unit) {
        GetParam().kind == AdKind::Interstitial ? sdk.loadInterstitial(unit)
                                                : sdk.loadRewardedVideo(unit);
    }
    void show() {
        GetParam().kind == AdKind::Interstitial ? sdk.showInterstitial() : sdk.showRewardedVideo();
    }
};

TEST_P(HeadlessKind, LoadWaitsForCompleteThenReportsLoadedFromTheNetworkThread) {
    load(kUnit);
    // Gives a load that finished by itself time to show up; on this network it has to stay pending
    // until it is completed by hand.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(recorder.events().empty());
    EXPECT_FALSE(ready());

    sdk.completePendingLoads();  // handlers have run when it returns

    const auto events = recorder.events();
    ASSERT_EQ(events.size(), 1u);
    // Received compares channel, name and message but not the thread, so the empty thread id here
    // matches. The thread gets its own check on the next line.
    EXPECT_EQ(events[0], (Received{GetParam().channel, "onAdLoaded", kUnit, {}}));
    EXPECT_NE(events[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(ready());
}

TEST_P(HeadlessKind, ShowOfAReadyAdOpensAndClosesAtOnceAndUsesItUp) {
    load(kUnit);
    sdk.completePendingLoads();
    show();
    // Show events are delivered on the network thread, so the recorder may be read only once that
    // thread is idle.
    sdk.waitUntilIdle();

    std::vector<std::string> names;
    for (const auto& e : recorder.events()) {
        if (e.name == "onAdLoaded") continue;
        EXPECT_EQ(e.channel, GetParam().channel);
        EXPECT_EQ(e.message, kUnit);
        names.push_back(e.name);
    }
    // Comparing whole vectors checks order as well as content: onRewarded has to come between
    // onAdOpened and onAdClosed.
    EXPECT_EQ(names, GetParam().showEvents);
    EXPECT_FALSE(ready());
    EXPECT_FALSE(sdk.isCovering());
}

TEST_P(HeadlessKind, ShowWithNothingReadyDoesNothingButIsCounted) {
    show();
    sdk.waitUntilIdle();
    EXPECT_TRUE(recorder.events().empty());
    const auto stats = sdk.stats();
    // A test instance shows one kind only and the fixture starts with fresh counters, so the other
    // count is 0 and the sum needs no branch on the kind.
    EXPECT_EQ(stats.interstitialShows + stats.rewardedShows, 1);
}

// Calls and loads are counted apart: two calls raise the load counter to 2, yet a single
// onAdLoaded arrives because the second call starts no load of its own.
TEST_P(HeadlessKind, SecondLoadInFlightJoinsTheFirst) {
    load(kUnit);
    load(kUnit);
    sdk.completePendingLoads();
    EXPECT_EQ(recorder.events().size(), 1u);
    const auto stats = sdk.stats();
    EXPECT_EQ(stats.interstitialLoads + stats.rewardedLoads, 2);
}

TEST_P(HeadlessKind, MalformedUnitIdFailsToLoad) {
    // An empty id, a well-formed application id and an id whose digit groups are too short. The
    // second shows that an application id is not accepted in place of a unit id.
    for (const char* unit : {"", "ca-app-pub-0000000000000000~0000000000", "ca-app-pub-1/2"}) {
        load(unit);
        // Completed inside the loop because a load asked for while another is in flight joins it.
        // Finishing them one by one keeps three requests three events.
        sdk.completePendingLoads();
    }
    const auto events = recorder.events();
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) {
        EXPECT_EQ(e.channel, GetParam().channel);
        EXPECT_EQ(e.name, "onAdFailedToLoad");
    }
    // A failed load carries the reason with the quoted id as its message, where onAdLoaded carries
    // the bare unit id.
    EXPECT_EQ(events[2].message, "malformed ad unit id \"ca-app-pub-1/2\"");
    EXPECT_FALSE(ready());
}

// Other tests rely on this: after setReady, whatever the recorder holds comes from the show and
// not from a load.
TEST_P(HeadlessKind, SetReadyMakesOneShowableWithoutAnEvent) {
    sdk.setReady(GetParam().kind, true);
    EXPECT_TRUE(ready());
    EXPECT_TRUE(recorder.events().empty());
    sdk.setReady(GetParam().kind, false);
    EXPECT_FALSE(ready());
}

// The generator names the instances by label, as in
// Kinds/HeadlessKind.MalformedUnitIdFailsToLoad/Interstitial, instead of by index.
INSTANTIATE_TEST_SUITE_P(Kinds, HeadlessKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.label); });

// A plain fixture for tests that do not depend on the kind; TEST_F cannot use the parameterised
// HeadlessKind.
class Headless : public SdkTest {};

TEST_F(Headless, KindsAreIndependent) {
    sdk.loadInterstitial(kUnit);
    sdk.completePendingLoads();
    EXPECT_TRUE(sdk.isInterstitialReady());
    EXPECT_FALSE(sdk.isRewardedVideoReady());
    // No rewarded video is ready, so this show must do nothing, and above all must not use up the
    // interstitial that is.
    sdk.showRewardedVideo();
    EXPECT_TRUE(sdk.isInterstitialReady());
}

TEST_F(Headless, HandlersStayAndEachGetsEveryEventOfItsChannelOnly) {
    Recorder second;
    second.listen(sdk);
    sdk.deliverAndWait(Channel::Banner, "onAdLoaded", "b");
    sdk.deliverAndWait(Channel::RewardedVideo, "onAdClosed", "r");

    // Each recorder has a handler on all three channels but must hold each event once. A delivery
    // that ignored the channel would put three copies in the list.
    const std::vector<Received> expected = {{Channel::Banner, "onAdLoaded", "b", {}},
                                            {Channel::RewardedVideo, "onAdClosed", "r", {}}};
    EXPECT_EQ(recorder.events(), expected);
    EXPECT_EQ(second.events(), expected);
    const auto stats = sdk.stats();
    // One handler from the fixture's recorder and one from the second: addHandler adds to a
    // channel and does not replace what is there.
    EXPECT_EQ(stats.bannerHandlers, 2);
    EXPECT_EQ(stats.interstitialHandlers, 2);
    EXPECT_EQ(stats.rewardedHandlers, 2);
}

TEST_F(Headless, ARemovedHandlerGetsNoLaterEventsAndTheOthersStay) {
    std::vector<std::string> removed;
    const adnet::Sdk::HandlerId id = sdk.addHandler(
        Channel::Banner,
        [&](const std::string& name, const std::string&) { removed.push_back(name); });
    // A handler may remove itself (or another) while an event is being handled.
    adnet::Sdk::HandlerId self = 0;
    int selfCalls = 0;
    // The handler needs its own id, which is known only when addHandler returns. It therefore
    // captures self by reference, and no banner event is sent before the assignment is done.
    self = sdk.addHandler(Channel::Banner, [&](const std::string&, const std::string&) {
        ++selfCalls;
        adnet::Sdk::instance().removeHandler(self);
    });
    EXPECT_NE(id, self);
    sdk.deliverAndWait(Channel::Banner, "first", "");
    sdk.removeHandler(id);
    sdk.removeHandler(id);         // twice: ignored
    sdk.removeHandler(id + 1000);  // unknown: ignored
    sdk.deliverAndWait(Channel::Banner, "second", "");

    // The event "second" is sent after both removals, so it reaches neither the handler removed
    // from outside nor the one that removed itself during "first".
    EXPECT_EQ(removed, std::vector<std::string>{"first"});
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(recorder.events().size(), 2u) << "the recorder's handler stays";
    // Three handlers were on the banner channel: the recorder's, the one behind id and the one
    // behind self. Two have been removed.
    EXPECT_EQ(sdk.stats().bannerHandlers, 1);
}

TEST_F(Headless, HandlerMayCallBackIntoTheSdkAndWhatItCausesIsWaitedFor) {
    // The show is asked for on the network thread, in the middle of handling onAdLoaded. A lock
    // held by the Sdk while it calls handlers would have to allow this.
    sdk.addHandler(Channel::Interstitial, [](const std::string& name, const std::string&) {
        if (name == "onAdLoaded") adnet::Sdk::instance().showInterstitial();
    });
    sdk.loadInterstitial(kUnit);
    // There is no waitUntilIdle after this call: it has to return only when the open and close
    // events caused by the handler have been delivered too.
    sdk.completePendingLoads();

    std::vector<std::string> names;
    for (const auto& e : recorder.events()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"onAdLoaded", "onAdOpened", "onAdClosed"}));
    EXPECT_EQ(sdk.stats().interstitialShows, 1);
}

TEST_F(Headless, BannerShowsOnceLoadedUnderItsInstanceName) {
    sdk.showBanner(kUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre, 0,
                   "defaultBanner");
    // Asking for a banner only starts its load; nothing is shown until the load completes.
    EXPECT_FALSE(sdk.banner().shown);
    sdk.completePendingLoads();

    const auto banner = sdk.banner();
    EXPECT_TRUE(banner.shown);
    EXPECT_EQ(banner.instanceName, "defaultBanner");
    EXPECT_EQ(banner.unitId, kUnit);
    EXPECT_EQ(banner.position, adnet::BannerPosition::BottomCentre);
    EXPECT_EQ(recorder.events(),
              (std::vector<Received>{{Channel::Banner, "onAdLoaded", kUnit, {}}}));
    EXPECT_EQ(sdk.stats().banners, 1);
}

// Unlike a second interstitial load, which joins the first, a second banner request takes the
// place of the one in flight. Both calls are counted, but only one event arrives, and name and
// margin are those of the second.
TEST_F(Headless, BannerRequestWhileLoadingReplacesIt) {
    sdk.showBanner(kUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre, 0,
                   "first");
    sdk.showBanner(kOtherUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre,
                   4, "second");
    sdk.completePendingLoads();
    EXPECT_EQ(sdk.banner().instanceName, "second");
    EXPECT_EQ(sdk.banner().verticalMargin, 4);
    EXPECT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(sdk.stats().banners, 2);
}

TEST_F(Headless, MalformedBannerFailsAndShowsNothing) {
    sdk.showBanner("", adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre, 0,
                   "defaultBanner");
    sdk.completePendingLoads();
    EXPECT_FALSE(sdk.banner().shown);
    ASSERT_EQ(recorder.events().size(), 1u);
    EXPECT_EQ(recorder.events()[0].name, "onAdFailedToLoad");
}

TEST_F(Headless, InitializeMayBeRepeatedAndTheLatestPropertiesHold) {
    // Before the first initialize, properties() holds no value and so tests as false.
    EXPECT_FALSE(sdk.properties());
    EXPECT_FALSE(sdk.isInitialized());
    adnet::AdProperties first;
    first.keywords = {"a"};
    adnet::AdProperties second;
    second.appMuted = true;
    second.maxAdContentRating = adnet::kContentRatingGeneral;
    sdk.initialize(first);
    sdk.initialize(second);
    EXPECT_EQ(sdk.stats().inits, 2);
    EXPECT_TRUE(sdk.isInitialized());
    // The latest properties replace the earlier ones as a whole and are not merged: the keyword
    // "a" of the first call must not remain.
    EXPECT_EQ(sdk.properties(), second);
}

TEST_F(Headless, ResetForTestsDropsHandlersCountersAndLoads) {
    sdk.initialize({});
    sdk.loadInterstitial(kUnit);
    sdk.resetForTests();
    // The network is chosen again, as in the fixture's constructor, so that completing loads here
    // would finish the earlier load had the reset kept it.
    sdk.useNetwork(adnet::Network::Headless);
    sdk.completePendingLoads();
    // The reset took the recorder's handlers as well, so silence alone does not show that the load
    // was dropped. The isInterstitialReady check at the end covers that.
    EXPECT_TRUE(recorder.events().empty());
    const auto stats = sdk.stats();
    EXPECT_EQ(stats.inits, 0);
    EXPECT_EQ(stats.interstitialLoads, 0);
    EXPECT_EQ(stats.interstitialHandlers, 0);
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_FALSE(sdk.isInterstitialReady());
}

class Off : public SdkTest {
protected:
    Off() : SdkTest(adnet::Network::Off) {}
};

TEST_F(Off, NeverReadyNothingHappensNoEventsButCallsAreCounted) {
    sdk.initialize({});
    // On this network even setReady has no effect, so the shows below have nothing to open.
    sdk.setReady(AdKind::Interstitial, true);
    sdk.setReady(AdKind::RewardedVideo, true);
    sdk.loadInterstitial(kUnit);
    sdk.loadRewardedVideo(kUnit);
    sdk.showInterstitial();
    sdk.showRewardedVideo();
    sdk.showBanner(kUnit, adnet::BannerSize::SmartBanner, adnet::BannerPosition::BottomCentre, 0,
                   "defaultBanner");
    sdk.completePendingLoads();

    EXPECT_FALSE(sdk.isInterstitialReady());
    EXPECT_FALSE(sdk.isRewardedVideoReady());
    EXPECT_FALSE(sdk.isCovering());
    EXPECT_FALSE(sdk.banner().shown);
    // With no ad covering the screen there is nothing to close, and close reports that with false.
    EXPECT_FALSE(sdk.close());
    EXPECT_TRUE(recorder.events().empty());
    // The counters record calls, not results, so they move even though nothing was loaded or
    // shown.
    const auto stats = sdk.stats();
    EXPECT_EQ(stats.inits, 1);
    EXPECT_EQ(stats.interstitialLoads, 1);
    EXPECT_EQ(stats.rewardedLoads, 1);
    EXPECT_EQ(stats.interstitialShows, 1);
    EXPECT_EQ(stats.rewardedShows, 1);
    EXPECT_EQ(stats.banners, 1);
    EXPECT_EQ(sdk.network(), adnet::Network::Off);
}

TEST(SdkInstance, IsTheSameOnEveryCall) {
    EXPECT_EQ(&adnet::Sdk::instance(), &adnet::Sdk::instance());
}

}  // namespace
}  // namespace adnet_test
