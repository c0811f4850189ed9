// The ad manager and the hero's ad members on the headless network: set-up, the three
// buttons, the handlers' log lines, the single instance, and one set of handlers per
// live owner.

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "ads_fixture.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"

namespace ads_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Reads a string field by its registered name through the component's class info, as private
// members are out of reach. An unknown name fails the test without ending it and gives an empty
// string; a field of another type makes std::get throw.
std::string textField(const engine::Component& c, const std::string& name) {
    const engine::FieldInfo* field = c.classInfo().field(name);
    EXPECT_NE(field, nullptr) << name;
    return field ? std::get<std::string>(field->get(c)) : std::string();
}

// Counts whole lines that match exactly, not lines that merely contain the text.
long countOf(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

// Health and arrows are static and outlive the world, so the fixture saves them before each test
// and puts them back afterwards. Otherwise a test that grants a reward would change the start of
// the next one.
class AdManagerTest : public AdsTest {
protected:
    void SetUp() override {
        savedHealth_ = Attack::health4player;
        savedArrows_ = PlayerMovement::BowUse;
    }
    void TearDown() override {
        Attack::health4player = savedHealth_;
        PlayerMovement::BowUse = savedArrows_;
    }

    /// A manager whose set-up has run.
    AdManagerAdmob& startedManager() {
        AdManagerAdmob& manager = addManager();
        // The set-up runs in the first frame, not when the component is added. Its log lines are
        // thrown away so that tests see only what they cause themselves.
        frame();
        log.take();
        return manager;
    }
    /// A hero's input component whose ad set-up has run. Only its ad members are used
    /// here, so it runs its first-run step alone, without controller or animator.
    PlayerMovement& startedHero() {
        // The entity's name is looked up again by the removal test. onStart is called directly, so
        // no frame is needed before the ad members can be used.
        PlayerMovement& hero = world.createEntity("PlayerMovement").add<PlayerMovement>();
        hero.onStart();
        return hero;
    }

private:
    std::int32_t savedHealth_ = 0;
    std::int32_t savedArrows_ = 0;
};

TEST_F(AdManagerTest, SetUpAssignsIdsHandsThePropertiesAndAddsOneHandlerPerChannel) {
    AdManagerAdmob& manager = addManager();
    // Before the set-up the four configured ids are there and the native banner is empty.
    EXPECT_EQ(textField(manager, "bannerID"), testIds().bannerID);
    EXPECT_EQ(textField(manager, "nativeBannerID"), "");
    // Creating the manager must not touch the Sdk yet; the frame below does that.
    EXPECT_EQ(sdk.stats().inits, 0);

    frame();
    const adnet::SdkStats stats = sdk.stats();
    EXPECT_EQ(stats.inits, 1);
    EXPECT_EQ(stats.bannerHandlers, 1);
    EXPECT_EQ(stats.interstitialHandlers, 1);
    EXPECT_EQ(stats.rewardedHandlers, 1);
    const AdIds ids = testIds();
    // kAdIdFields pairs a field's name with a member pointer into AdIds. One loop can thus compare
    // each field of the manager with its expected id, the native banner's included.
    for (const auto& [name, member] : kAdIdFields) {
        EXPECT_EQ(textField(manager, name), ids.*member) << name;
    }
    const adnet::AdProperties expected{.testing = false,
                                       .appMuted = true,
                                       .underAgeOfConsent = false,
                                       .appVolume = 100,
                                       .maxAdContentRating = "G",
                                       .keywords = {"diagram", "league", "brambling"}};
    EXPECT_EQ(sdk.properties(), expected);
    EXPECT_EQ(AdManagerAdmob::instance.get(), &manager);
}

TEST_F(AdManagerTest, InterstitialButtonShowsAReadyOneOrLoadsOneThatShowsOnceLoaded) {
    AdManagerAdmob& manager = startedManager();

    manager.ThisVideoAd();
    // log.take() empties the log, so each check sees only the lines written since the one before.
    EXPECT_THAT(log.take(), ElementsAre("touch inst button -------------"));
    EXPECT_EQ(sdk.stats().interstitialLoads, 1);
    // A press with nothing ready only starts a load. The show comes later, from the handler.
    EXPECT_EQ(sdk.stats().interstitialShows, 0);

    sdk.completePendingLoads();  // "onAdLoaded": the handler shows it without a press
    // The handler's show is counted by now because completePendingLoads also waits for what
    // handlers cause.
    EXPECT_EQ(sdk.stats().interstitialShows, 1);
    // Contains and not ElementsAre, since the show that follows logs its own events after this
    // line.
    EXPECT_THAT(log.take(), Contains(StartsWith("handler onAdmobEvent---onAdLoaded   ")));

    // Makes an interstitial ready without an onAdLoaded, so the rise from 1 to 2 shows can only
    // come from the press and not from the handler.
    sdk.setReady(adnet::AdKind::Interstitial, true);
    manager.ThisVideoAd();
    EXPECT_EQ(sdk.stats().interstitialShows, 2);
    EXPECT_EQ(sdk.stats().interstitialLoads, 1) << "a ready interstitial needs no load";
}

TEST_F(AdManagerTest, RewardedButtonLoadsWithoutShowingThenTheNextPressShows) {
    AdManagerAdmob& manager = startedManager();
    manager.ThisRewardAd();
    EXPECT_THAT(log.take(), ElementsAre("touch video button -------------"));
    EXPECT_EQ(sdk.stats().rewardedLoads, 1);

    sdk.completePendingLoads();
    EXPECT_EQ(sdk.stats().rewardedShows, 0) << "a loaded rewarded video waits for a press";
    EXPECT_TRUE(sdk.isRewardedVideoReady());

    manager.ThisRewardAd();
    EXPECT_EQ(sdk.stats().rewardedShows, 1);
    // The second press finds a video ready and shows it, so the load counter stays at 1.
    EXPECT_EQ(sdk.stats().rewardedLoads, 1);
}

TEST_F(AdManagerTest, HandlersWriteTheirLinesAndOnlyAnExactAdLoadedShows) {
    startedManager();
    struct Case {
        adnet::Channel channel;
        std::string event;
        std::string line;
        int shows;
    };
    // Each row is one delivered event, the log line it must produce and the number of interstitial
    // shows it must cause. "onadloaded" differs only in case: it is logged but shows nothing. The
    // banner row has the exact name but the wrong channel.
    const Case cases[] = {
        {adnet::Channel::Interstitial, "onAdLoaded", "handler onAdmobEvent---onAdLoaded   id 7", 1},
        {adnet::Channel::Interstitial, "onadloaded", "handler onAdmobEvent---onadloaded   id 7", 0},
        {adnet::Channel::Interstitial, "onAdClosed", "handler onAdmobEvent---onAdClosed   id 7", 0},
        {adnet::Channel::Banner, "onAdLoaded", "handler onAdmobBannerEvent---onAdLoaded   id 7", 0},
        {adnet::Channel::RewardedVideo, "onRewarded",
         "handler onRewardedVideoEvent---onRewarded  rewarded: id 7", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // The counters run on through the loop, so each row compares the difference. Nothing was
        // loaded, yet the first row still gives 1, because a show with nothing ready is counted
        // too.
        const int showsBefore = sdk.stats().interstitialShows;
        sdk.deliverAndWait(c.channel, c.event, "id 7");
        EXPECT_EQ(log.take().front(), c.line);
        EXPECT_EQ(sdk.stats().interstitialShows - showsBefore, c.shows);
    }
}

TEST_F(AdManagerTest, RewardEventsGrantNothing) {
    startedManager();
    // Known values that a grant would change. The reward comes from RewardAd4Bow at the press, as
    // a later test shows, and not from the manager's reward events.
    Attack::health4player = 30;
    PlayerMovement::BowUse = 2;
    sdk.deliverAndWait(adnet::Channel::RewardedVideo, "onRewarded", "10 coins");
    sdk.deliverAndWait(adnet::Channel::RewardedVideo, "onAdClosed", "");
    EXPECT_EQ(Attack::health4player, 30);
    EXPECT_EQ(PlayerMovement::BowUse, 2);
}

TEST_F(AdManagerTest, SecondManagerRemovesItselfAtCreationAndNeverSetsUp) {
    AdManagerAdmob& first = startedManager();
    // The returned reference is not kept, because this manager does not outlive its creation for
    // long.
    addManager("SecondAdManager");
    // Two frames are more than the one a manager needs for its set-up, so a second one that had
    // stayed would show up as a second init and a second set of handlers.
    frame();
    frame();
    EXPECT_EQ(AdManagerAdmob::instance.get(), &first);
    EXPECT_EQ(world.findByName("SecondAdManager"), nullptr);
    EXPECT_EQ(sdk.stats().inits, 1);
    EXPECT_EQ(sdk.stats().interstitialHandlers, 1);
}

// Needs a world with scenes to load, so it does without the AdsTest fixture and has to reset the
// Sdk itself, before and after.
TEST(AdManagerLoads, ManagerSurvivesSceneLoadsAndSetsUpOnce) {
    adnet::Sdk& sdk = adnet::Sdk::instance();
    sdk.resetForTests();
    sdk.useNetwork(adnet::Network::Headless);
    {
        engine::WorldOptions options;
        options.contentDir = std::string(SWORDBOW_TEST_DATA) + "/console/content";
        engine::World world(options);
        world.loadSceneNow(0);
        AdManagerAdmob& manager = world.createEntity("AdManager").add<AdManagerAdmob>();
        world.frame(1.0f / 60.0f);
        // Starting in scene 0, this goes to 1, back to 0 and to 1 again, so the manager has to
        // survive leaving a scene as well as returning to one.
        for (const int index : {1, 0, 1}) {
            world.loadScene(index);
            // The index is checked only after a frame, which carries out the requested load.
            world.frame(1.0f / 60.0f);
            EXPECT_EQ(world.currentBuildIndex(), index);
            // Compares addresses: the very same manager must still be the instance, not a new one
            // made by a scene.
            EXPECT_EQ(AdManagerAdmob::instance.get(), &manager);
        }
        EXPECT_EQ(sdk.stats().inits, 1);
    }
    // Runs after the inner block, so the world and its manager are gone before the Sdk is cleared.
    sdk.resetForTests();
}

TEST_F(AdManagerTest, BannerWorksBeforeTheSetUpWithTheConfiguredBannerId) {
    AdManagerAdmob& manager = addManager();  // no frame: its set-up has not run
    // The banner needs only bannerID, which is configured at creation. The button therefore works
    // although no handlers have been added and the Sdk has not been initialised.
    manager.ThisBannerAd();
    sdk.completePendingLoads();
    const adnet::BannerView banner = sdk.banner();
    EXPECT_EQ(sdk.stats().banners, 1);
    EXPECT_EQ(banner.unitId, testIds().bannerID);
    EXPECT_EQ(banner.instanceName, "defaultBanner");
    EXPECT_EQ(banner.position, adnet::BannerPosition::BottomCentre);
    EXPECT_EQ(banner.size, adnet::BannerSize::SmartBanner);
    EXPECT_EQ(banner.verticalMargin, 0);
}

TEST_F(AdManagerTest, RewardedBowGrantsOnlyWhenAVideoIsReady) {
    PlayerMovement& hero = startedHero();
    Attack::health4player = 30;
    PlayerMovement::BowUse = 2;

    // Nothing is ready, so this press only asks for a load: no show and no grant, and health and
    // arrows keep their 30 and 2.
    hero.RewardAd4Bow();
    EXPECT_EQ(Attack::health4player, 30);
    EXPECT_EQ(PlayerMovement::BowUse, 2);
    EXPECT_EQ(sdk.stats().rewardedLoads, 1);
    EXPECT_EQ(sdk.stats().rewardedShows, 0);

    // Makes a video ready directly; the load from the first press stays pending and plays no part.
    sdk.setReady(adnet::AdKind::RewardedVideo, true);
    // With a video ready, the same button takes health from 30 to 180 and arrows from 2 to 18, and
    // does so before it returns.
    hero.RewardAd4Bow();  // the headless card closes at once: the grant does not wait
    EXPECT_EQ(Attack::health4player, 180);
    EXPECT_EQ(PlayerMovement::BowUse, 18);
    EXPECT_EQ(sdk.stats().rewardedShows, 1);
    EXPECT_EQ(countOf(log.take(), "touch video button -------------"), 0) << "no log line";
}

TEST_F(AdManagerTest, HeroStartsSetUpTheSdkOnceAndTheLatestHeroHoldsTheHerosHandlers) {
    startedManager();
    // The heroes add up to 14 over the three rounds and all stay in the world. The counts must
    // still read 2 per channel: one handler for the manager and one for the latest hero. The
    // single init is the manager's, which the heroes' set-ups do not repeat.
    for (const int starts : {1, 3, 10}) {
        for (int i = 0; i < starts; ++i) startedHero();
        const adnet::SdkStats stats = sdk.stats();
        EXPECT_EQ(stats.inits, 1) << starts;
        EXPECT_EQ(stats.bannerHandlers, 2) << starts;
        EXPECT_EQ(stats.interstitialHandlers, 2) << starts;
        EXPECT_EQ(stats.rewardedHandlers, 2) << starts;
    }
    log.take();
    // One load: logged once by the manager and once by the hero, shown once.
    sdk.loadInterstitial(testIds().interstitialID);
    sdk.completePendingLoads();
    const auto lines = log.take();
    // Two lines mean two handlers: the manager's and the latest hero's. Handlers kept by the 13
    // earlier heroes would push the number up.
    EXPECT_EQ(countOf(lines, "handler onAdmobEvent---onAdLoaded   " + testIds().interstitialID), 2);
    // Both handlers ask for a show when the load arrives, but the first show uses the ad up and
    // the second finds nothing. One opening logged by two handlers gives 2; two openings would
    // give 4.
    EXPECT_EQ(countOf(lines, "handler onAdmobEvent---onAdOpened   " + testIds().interstitialID), 2);
    sdk.deliverAndWait(adnet::Channel::RewardedVideo, "onAdClosed", "x");
    EXPECT_EQ(countOf(log.take(), "handler onRewardedVideoEvent---onAdClosed  rewarded: x"), 2);
}

TEST_F(AdManagerTest, ARemovedOwnersHandlersGoWithIt) {
    startedManager();
    // The order of these two matters: starting the latest hero takes the handlers over from the
    // older one.
    PlayerMovement& older = startedHero();
    PlayerMovement& latest = startedHero();
    latest.entity().setActive(false);  // its first-run step alone: no frame calls
    // The older hero gave its handlers up to the latest: removing it changes nothing.
    world.destroy(older.entity());
    frame();
    // The manager's and the latest hero's. If the older hero's removal took away handlers it no
    // longer owns, this would be 1.
    EXPECT_EQ(sdk.stats().interstitialHandlers, 2);
    world.destroy(latest.entity());
    frame();
    // Both heroes carry this name, so finding none shows that both are gone before the handlers
    // are counted.
    ASSERT_EQ(world.findByName("PlayerMovement"), nullptr);
    const adnet::SdkStats stats = sdk.stats();
    EXPECT_EQ(stats.bannerHandlers, 1);
    EXPECT_EQ(stats.interstitialHandlers, 1);
    EXPECT_EQ(stats.rewardedHandlers, 1);
    log.take();
    // onAdClicked starts no show, so exactly one line is expected for it. A second copy would come
    // from a handler that outlived its hero.
    sdk.deliverAndWait(adnet::Channel::Interstitial, "onAdClicked", "after");
    sdk.deliverAndWait(adnet::Channel::Banner, "onAdOpened", "after");
    EXPECT_THAT(log.take(), ElementsAre("handler onAdmobEvent---onAdClicked   after",
                                        "handler onAdmobBannerEvent---onAdOpened   after"));
}

// The hero's buttons work without any manager in the world and write the same log line as the
// manager's.
TEST_F(AdManagerTest, HeroButtonsMirrorTheManagers) {
    PlayerMovement& hero = startedHero();
    hero.VideoAd();
    EXPECT_THAT(log.take(), ElementsAre("touch inst button -------------"));
    EXPECT_EQ(sdk.stats().interstitialLoads, 1);
    hero.BannerAd();
    EXPECT_EQ(sdk.stats().banners, 1);
}

// The same fixture with the network switched off, where calls are counted but have no further
// effect.
class AdsOffTest : public AdsTest {
protected:
    AdsOffTest() : AdsTest(adnet::Network::Off) {}
};

TEST_F(AdsOffTest, WithoutAnAdServiceButtonsOnlyLogAndNoEventsArrive) {
    AdManagerAdmob& manager = addManager();
    frame();
    manager.ThisVideoAd();
    manager.ThisRewardAd();
    sdk.completePendingLoads();
    EXPECT_FALSE(sdk.isInterstitialReady());
    EXPECT_FALSE(sdk.isRewardedVideoReady());
    // ElementsAre demands exactly these two lines, so a handler line from any event would fail the
    // test.
    EXPECT_THAT(log.take(),
                ElementsAre("touch inst button -------------", "touch video button -------------"));
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// The network delivers on its own thread while the game loads, shows and sets up heroes
// on the main thread; run under ThreadSanitizer in CI.
TEST(AdThreads, EventsFromTheNetworkThreadMeetButtonsOnTheMainThread) {
    adnet::Sdk& sdk = adnet::Sdk::instance();
    sdk.resetForTests();
    // Loads finish after 50 microseconds and ads can be closed at once, so deliveries fall between
    // the button presses of the loop below.
    adnet::SimulatedTimings fast;
    fast.loadDelay = std::chrono::microseconds(50);
    fast.interstitialClosableAfter = std::chrono::microseconds(0);
    fast.rewardedVideoLength = std::chrono::microseconds(0);
    sdk.useNetwork(adnet::Network::Simulated, fast);
    {
        // Declared before the world and the hero and so destroyed after them; lines they write on
        // their way out still have a log to go to.
        support::LogCapture log;
        engine::World world;
        AdManagerAdmob& manager = world.createEntity("AdManager").add<AdManagerAdmob>();
        world.frame(1.0f / 60.0f);
        // Heroes come and go as levels start, their handlers with them, while events run.
        std::optional<AdClient> hero;
        for (int i = 0; i < 200; ++i) {
            manager.ThisVideoAd();
            manager.ThisRewardAd();
            // True for i = 0, 20 and so on up to 180, so ten heroes follow one another. The old
            // client is destroyed before the next one sets up, which makes removing handlers
            // overlap with running events.
            if (i % 20 == 0) {
                hero.reset();
                hero.emplace(AdOwner::Hero);
                hero->setUp();
            }
            // An ad left covering the screen would block the shows of the following rounds.
            sdk.close();
        }
        EXPECT_EQ(sdk.stats().inits, 1);
        // One handler from the manager and one from the hero that is still alive; the nine before
        // it left none behind.
        EXPECT_EQ(sdk.stats().interstitialHandlers, 2);
        // Loads finish on the network thread by themselves; wait for one to be handled.
        const auto loaded = [&] {
            const auto lines = log.lines();
            return std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
                return l.starts_with("handler onAdmobEvent---onAdLoaded");
            });
        };
        // Bounded by time, not by a count of naps: a loaded machine may sleep far longer.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!loaded() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Lets the network thread finish what is due, so that the next look at the log
            // includes the lines of handlers that were still running.
            sdk.waitUntilIdle();
        }
        EXPECT_TRUE(loaded());
        sdk.resetForTests();  // stops deliveries before the log capture goes
    }
}

}  // namespace
}  // namespace ads_test
