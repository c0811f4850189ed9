// Skin selection on a small fixture: one skinchangingscript with its 19 skin objects and
// the ad manager; and the main menu's preview of the chosen skin.

#include <optional>
#include <vector>

#include "ads/ads_fixture.h"
#include "game/menus/skinchangingscript.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

// Values no skin writes, to see which ones a handler leaves alone.
constexpr float kUntouchedSpeed = 1.5f;
constexpr std::int32_t kUntouchedHealth = 70;
// The rows below write classes 1, 2, 3, 5 and 6, so a 4 still there afterwards proves that the
// handler left the class alone.
constexpr std::int32_t kUntouchedClass = 4;

// The order of the set-up matters: the run state is reset, the ad manager gets one frame to set
// itself up, and the log is emptied last, so that request counts start from nothing in each test.
class Skins : public ads_test::AdsTest {
protected:
    Skins() {
        resetRunState();
        addManager();
        frame();  // the ad set-up
        log.take();
    }

    /// A skinchangingscript whose Skin1..Skin19 are children of its own entity; its first
    /// run (the chosen skin applied again) comes with the next frame.
    engine::Entity& addSkins() {
        engine::Entity& root = world.createEntity("Skins");
        // The component is added first, but no frame runs until the caller asks for one, so its
        // skin fields are filled before its first run.
        auto& skins = root.add<skinchangingscript>();
        for (int n = 1; n <= 19; ++n) {
            const std::string name = "Skin" + std::to_string(n);
            engine::Entity& look = world.createEntity(name, &root);
            // Fields are found by name through reflection, which lets one loop fill Skin1 to
            // Skin19.
            skins.classInfo().field(name)->set(skins, engine::FieldValue(look.handle()));
        }
        return root;
    }

    // Calls the handler by its built-up name, so 4 runs Skin4Active.
    void choose(engine::Entity& skins, int n) {
        callMethod(skins, "skinchangingscript", "Skin" + std::to_string(n) + "Active");
    }
    // Empties the log as it counts: it reports the requests since the last take, and a second call
    // straight after gives 0.
    int rewardedRequests() {
        int n = 0;
        for (const auto& line : log.take()) n += line == kRewardedLine;
        return n;
    }
    /// The one active skin object among the 19, or 0 when there is not exactly one.
    static int shownSkin(engine::Entity& skins) {
        int shown = 0;
        for (int n = 1; n <= 19; ++n) {
            if (!skins.child("Skin" + std::to_string(n))->activeSelf()) continue;
            // A second active skin makes the answer 0, so a handler that forgets to hide the old
            // look fails the comparison with n.
            if (shown) return 0;
            shown = n;
        }
        return shown;
    }
    static void untouchRunState() {
        PlayerMovement::runSpeed = kUntouchedSpeed;
        Attack::health4player = kUntouchedHealth;
        Attack::SkinSelect = kUntouchedClass;
    }
};

TEST_F(Skins, EachHandlerWritesItsRowOfTheTable) {
    // An empty optional means that the handler must not write that value; the checks then expect
    // the untouched constant instead.
    struct Row {
        bool adFirst;
        std::optional<float> runSpeed;
        std::optional<std::int32_t> health, healthClass;
    };
    // Skin n is at index n - 1. Skin 4, for example, asks for no ad and writes speed 125, health
    // 110 and class 6, while skin 16 asks first and writes 210 and 1000 but no class.
    const Row table[19] = {
        {false, {}, {}, {}},      {false, {}, 100, 2}, {false, {}, 90, 1},
        {false, 125.0f, 110, 6},  {true, {}, {}, {}},  {false, 110.0f, 110, 3},
        {false, 120.0f, 130, 6},  {true, {}, {}, {}},  {true, {}, {}, {}},
        {true, {}, {}, {}},       {true, {}, {}, {}},  {false, 120.0f, 120, 5},
        {true, {}, {}, {}},       {true, {}, {}, {}},  {true, {}, {}, {}},
        {true, 210.0f, 1000, {}}, {true, {}, {}, {}},  {true, {}, {}, {}},
        {true, {}, {}, {}},
    };
    engine::Entity& skins = addSkins();
    // Gets the component's first run, which applies the stored choice, out of the way before the
    // loop sets its marker values.
    frame();
    for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE(n);
        const Row& row = table[n - 1];
        // Set again for each row, or a value written by an earlier skin would pass for one written
        // by this skin.
        untouchRunState();
        log.take();
        choose(skins, n);
        EXPECT_EQ(skincounter(), n);
        EXPECT_EQ(PlayerMovement::runSpeed, row.runSpeed.value_or(kUntouchedSpeed));
        EXPECT_EQ(Attack::health4player, row.health.value_or(kUntouchedHealth));
        EXPECT_EQ(Attack::SkinSelect, row.healthClass.value_or(kUntouchedClass));
        EXPECT_EQ(rewardedRequests(), row.adFirst ? 1 : 0);
        EXPECT_EQ(shownSkin(skins), n);
    }
}

TEST_F(Skins, FirstSceneAfterStartShowsSkinOneAndWritesNothing) {
    engine::Entity& skins = addSkins();
    frame();
    EXPECT_EQ(shownSkin(skins), 1);
    // These are the values a reset run starts with; row 1 has none of its own to put over them.
    EXPECT_EQ(PlayerMovement::runSpeed, 100.0f);
    EXPECT_EQ(Attack::health4player, 80);
    EXPECT_EQ(Attack::SkinSelect, 0);
    EXPECT_EQ(rewardedRequests(), 0);
}

TEST_F(Skins, TheChosenSkinIsAppliedAgainWhenTheComponentFirstRuns) {
    struct Case {
        int chosen;
        std::int32_t healthBefore, healthAfter;
        int rewarded;
    };
    // Skin 7 heals back to its 130, skin 2 to 100; skin 1 and skin 5 leave the health.
    for (const Case c :
         {Case{7, 50, 130, 0}, Case{2, 30, 100, 0}, Case{1, 40, 40, 0}, Case{5, 60, 60, 1}}) {
        SCOPED_TRACE(c.chosen);
        // The choice is stored before the component exists, as when a skin was picked in an
        // earlier scene.
        setSkincounter(c.chosen);
        Attack::health4player = c.healthBefore;
        engine::Entity& skins = addSkins();
        EXPECT_EQ(shownSkin(skins), 0) << "nothing is applied before the first run";
        log.take();
        frame();
        EXPECT_EQ(shownSkin(skins), c.chosen);
        EXPECT_EQ(Attack::health4player, c.healthAfter);
        EXPECT_EQ(rewardedRequests(), c.rewarded);
        // The entity goes away in the following frame, so the next case starts without a second
        // skin component in the world.
        world.destroy(skins);
        frame();
    }
}

TEST_F(Skins, ACounterOutsideTheTableAppliesNothing) {
    // 0 and 20 are the nearest values on either side of the valid range 1 to 19.
    for (int counter : {0, 20, -1}) {
        SCOPED_TRACE(counter);
        setSkincounter(counter);
        engine::Entity& skins = addSkins();
        // Skin 3 is put on by hand, so code that hid every look for an unknown counter would be
        // seen as 0 rather than 3.
        for (int n = 1; n <= 19; ++n) skins.child("Skin" + std::to_string(n))->setActive(n == 3);
        frame();
        EXPECT_EQ(shownSkin(skins), 3);
        EXPECT_EQ(skincounter(), counter);
        EXPECT_EQ(Attack::health4player, 80);
        world.destroy(skins);
        frame();
    }
}

TEST_F(Skins, LaterChoicesKeepWhatTheirRowLeavesOpen) {
    engine::Entity& skins = addSkins();
    frame();
    Attack::SkinSelect = 3;
    // Skin 16 writes speed and health and skin 17 writes neither, so 210 and 1000 must survive the
    // second choice. Both leave the class open, so the 3 set above stays too.
    choose(skins, 16);
    choose(skins, 17);
    EXPECT_EQ(PlayerMovement::runSpeed, 210.0f);
    EXPECT_EQ(Attack::health4player, 1000);
    EXPECT_EQ(Attack::SkinSelect, 3);
    EXPECT_EQ(skincounter(), 17);
    EXPECT_EQ(shownSkin(skins), 17);
    EXPECT_EQ(rewardedRequests(), 2);

    choose(skins, 4);
    // Skin 1 changes just the look and the counter: the speed, health and class checked below are
    // those of skin 4.
    choose(skins, 1);
    EXPECT_EQ(PlayerMovement::runSpeed, 125.0f);
    EXPECT_EQ(Attack::health4player, 110);
    EXPECT_EQ(Attack::SkinSelect, 6);
    EXPECT_EQ(shownSkin(skins), 1);
}

TEST_F(Skins, AnAdFirstSkinAsksBeforeItChangesAnything) {
    engine::Entity& skins = addSkins();
    frame();
    struct Moment {
        std::int32_t counter, health;
        float runSpeed;
        int shown;
    };
    // Filled from inside the handler, when the request line is logged, so each entry is the state
    // before or after the handler's writes, depending on their order.
    std::vector<Moment> atRequest;
    log.watch([&](std::string_view line) {
        if (line == kRewardedLine)
            atRequest.push_back(
                {skincounter(), Attack::health4player, PlayerMovement::runSpeed, shownSkin(skins)});
    });
    choose(skins, 16);
    log.watch({});
    ASSERT_EQ(atRequest.size(), 1u);
    // Still the state of skin 1: counter, health, speed and look all change after the request.
    EXPECT_EQ(atRequest[0].counter, 1);
    EXPECT_EQ(atRequest[0].health, 80);
    EXPECT_EQ(atRequest[0].runSpeed, 100.0f);
    EXPECT_EQ(atRequest[0].shown, 1);
    EXPECT_EQ(Attack::health4player, 1000);
}

TEST_F(Skins, AnAdFirstSkinIsShownAtOnceWhateverTheAdDoes) {
    engine::Entity& skins = addSkins();
    frame();
    sdk.setReady(adnet::AdKind::RewardedVideo, false);
    choose(skins, 9);
    EXPECT_EQ(shownSkin(skins), 9);
    EXPECT_EQ(sdk.stats().rewardedLoads, 1);
    // The video becomes ready here without being shown, unlike the pause menu's interstitial,
    // which shows as soon as its load ends.
    sdk.completePendingLoads();
    EXPECT_EQ(sdk.stats().rewardedShows, 0) << "a skin's video shows only when it was ready";
    // Pressing the chosen skin again asks again.
    choose(skins, 9);
    // This press finds the video loaded above, so it shows at once.
    EXPECT_EQ(sdk.stats().rewardedShows, 1);
    // Both presses logged a request, including the first, which had no video to show.
    EXPECT_EQ(rewardedRequests(), 2);
}

// Uses the real menu scene and its buttons instead of the small fixture above.
class MenuPreview : public MenuWorld {};

TEST_F(MenuPreview, ShowsTheChosenSkinAndKeepsItAcrossVisits) {
    start(0);
    press("Skins");
    EXPECT_TRUE(shown("PreviewSkin1"));
    EXPECT_TRUE(press("Skin8"));
    for (int n = 1; n <= 19; ++n) EXPECT_EQ(active("PreviewSkin" + std::to_string(n)), n == 8) << n;
    // Skin 19 is reached from a later page of the list.
    press("NextSkins");
    EXPECT_TRUE(press("Skin19"));
    EXPECT_TRUE(shown("PreviewSkin19"));
    EXPECT_FALSE(active("PreviewSkin8"));
    // Drops the requests made by the presses, so the one counted below comes from loading the
    // scene again.
    takeAdRequests();
    start(0);
    EXPECT_TRUE(active("PreviewSkin19"));
    EXPECT_EQ(takeAdRequests().rewarded, 1) << "an ad-first skin asks again at every scene start";
}

}  // namespace
}  // namespace menus_test
