/*
 * Checks an ad card from its look to its input. The first tests call pure functions that turn an
 * AdCard, a canvas size or a banner into texts and rectangles, with no Sdk involved. The fixture
 * tests then show an ad on a live Sdk, send SDL events through the overlay's handler, wait for the
 * Sdk to go idle, and read back whether the ad still covers the screen and which events were
 * recorded. A fixture's wait sets when an interstitial becomes closable and how long a video
 * lasts.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "adnet/sdk_fixture.h"
#include "app/window/ad_card_look.h"
#include "app/window/ad_overlay.h"
#include "sdl_events.h"

namespace {

using adnet::AdCard;
using adnet::AdKind;
using namespace std::chrono_literals;

AdCard card(AdKind kind, double left, bool closable, bool watched = false) {
    AdCard c;
    c.kind = kind;
    c.secondsLeft = left;
    c.closable = closable;
    c.watched = watched;
    return c;
}

TEST(AdCardLook, CountdownsAndCloseButtonByKind) {
    using Controls = app::PlayerControls;
    struct Case {
        AdCard card;
        Controls controls;
        const char* title;
        const char* status;
        const char* hint;
        bool closeEnabled;
    };
    // In these rows closeEnabled follows closable, while the texts also depend on the kind, the
    // time left and the controls. Seconds round up, so 4.01 reads as 5, and 0.4 becomes "1 second"
    // in the singular.
    const std::vector<Case> cases = {
        {card(AdKind::Interstitial, 2.0, false), Controls::MouseAndKeys, "Advertisement",
         "You can close this ad in 2 seconds", "", false},
        {card(AdKind::Interstitial, 0.4, false), Controls::Touch, "Advertisement",
         "You can close this ad in 1 second", "", false},
        // How to close it follows what the player holds.
        {card(AdKind::Interstitial, 0.0, true), Controls::Touch, "Advertisement", "Tap X to close",
         "", true},
        {card(AdKind::Interstitial, 0.0, true), Controls::MouseAndKeys, "Advertisement",
         "Click X or press Escape", "", true},
        {card(AdKind::Interstitial, 0.0, true), Controls::Pad, "Advertisement", "Press B to close",
         "", true},
        // The reward was granted at the press: closing early loses nothing, and it says so.
        {card(AdKind::RewardedVideo, 5.0, true), Controls::MouseAndKeys, "Rewarded video",
         "Video ends in 5 seconds",
         "Your reward is already yours: Click X or press Escape at any time", true},
        {card(AdKind::RewardedVideo, 4.01, true), Controls::Touch, "Rewarded video",
         "Video ends in 5 seconds", "Your reward is already yours: Tap X to close at any time",
         true},
        {card(AdKind::RewardedVideo, 0.0, true, true), Controls::Pad, "Rewarded video",
         "Video over. Press B to close", "Your reward is already yours", true},
        // Its time is up but the network's timer has not fired yet.
        {card(AdKind::RewardedVideo, 0.0, true, false), Controls::Touch, "Rewarded video",
         "Video over. Tap X to close", "Your reward is already yours", true},
    };
    for (const auto& c : cases) {
        const app::AdCardLook look = app::describeAdCard(c.card, c.controls);
        EXPECT_EQ(look.title, c.title);
        EXPECT_EQ(look.status, c.status);
        EXPECT_EQ(look.hint, c.hint) << c.status;
        EXPECT_EQ(look.closeEnabled, c.closeEnabled) << c.status;
    }
}

// A countdown reaches 0 only when no time is left: 0.001 still shows 1, and a slightly negative
// remainder such as -0.2 shows 0.
TEST(AdCardLook, CountdownShowsWholeSecondsRoundedUp) {
    const std::vector<std::pair<double, int>> cases = {{5.0, 5},   {4.999, 5}, {4.0, 4},
                                                       {0.001, 1}, {0.0, 0},   {-0.2, 0}};
    for (const auto& [left, shown] : cases) EXPECT_EQ(app::countdownSeconds(left), shown) << left;
}

TEST(AdCardLook, CardCoversTheScreenAndCloseSitsInItsTopRightCorner) {
    for (const auto& [w, h] : std::vector<std::pair<float, float>>{
             {1280, 720}, {2560, 1080}, {1024, 768}, {720, 1280}}) {
        const engine::CanvasView view(w, h);
        const app::AdCardLayout layout = app::layoutAdCard(view);
        const engine::Rect& s = view.bounds();
        EXPECT_EQ(layout.screen, s);
        const engine::Rect close = view.toScreen(layout.closeButton);
        // The 24-unit margin is in canvas units, so it grows with the view: at 2560x1080 the scale
        // is 1.5, the margin 36 pixels and the expected right edge 2524.
        EXPECT_NEAR(close.x + close.w, w - 24 * view.scale(), 0.5f) << w << "x" << h;
        EXPECT_NEAR(close.y, 24 * view.scale(), 0.5f) << w << "x" << h;
        const engine::Rect& hit = layout.closeHitArea;
        // The screen position is turned back into canvas units by dividing by the scale and adding
        // the left bound, as the hit area is in canvas units. A point 10 units left of and above
        // the button's corner must still hit.
        EXPECT_TRUE(hit.contains({close.x / view.scale() + s.x - 10, layout.closeButton.y - 10}));
        EXPECT_GT(hit.w, layout.closeButton.w);
    }
}

TEST(AdCardLook, BannerIsABarAtTheBottomCentre) {
    adnet::BannerView banner;
    banner.shown = true;
    const engine::CanvasView wide(2560, 1080);  // scale 1.5
    engine::Rect bar = app::bannerRect(banner, wide);
    const engine::Rect& s = wide.bounds();
    EXPECT_FLOAT_EQ(bar.x + bar.w / 2, s.x + s.w / 2);
    EXPECT_FLOAT_EQ(bar.y + bar.h, s.y + s.h);
    EXPECT_FLOAT_EQ(bar.w, 600);

    banner.verticalMargin = 30;  // screen pixels
    bar = app::bannerRect(banner, wide);
    // The margin is given in pixels but the bar in canvas units: 30 / 1.5 = 20.
    EXPECT_FLOAT_EQ(bar.y + bar.h, s.y + s.h - 20);

    banner.verticalMargin = 0;
    const engine::CanvasView portrait(720, 1280);
    bar = app::bannerRect(banner, portrait);
    // The centre is in canvas units, so it is 640 and not 360, the middle of the 720-pixel screen.
    EXPECT_FLOAT_EQ(bar.x + bar.w / 2, 640);
    EXPECT_FLOAT_EQ(bar.y + bar.h, portrait.bounds().y + portrait.bounds().h);
}

// The real Sdk on the simulated network, with waits that are either over at once or
// far off, so nothing depends on the clock.
class AdOverlayInput : public adnet_test::SdkTest {
protected:
    // Static because the constructor calls it for the base's arguments, before this object's own
    // members exist. One wait serves both kinds of ad.
    static adnet::SimulatedTimings timings(std::chrono::seconds wait) {
        adnet::SimulatedTimings t;
        t.interstitialClosableAfter = wait;
        t.rewardedVideoLength = wait;
        return t;
    }
    explicit AdOverlayInput(std::chrono::seconds wait = 0s)
        : SdkTest(adnet::Network::Simulated, timings(wait)) {}

    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Covering is checked without waiting for idle, so the ad must be up by the time the show call
    // returns. A failed ASSERT leaves only this helper, not the test that called it.
    void show(AdKind kind) {
        sdk.setReady(kind, true);
        kind == AdKind::Interstitial ? sdk.showInterstitial() : sdk.showRewardedVideo();
        ASSERT_TRUE(sdk.isCovering());
    }
    // Input goes through the overlay only; its answer says whether the event was input.
    bool handle(const SDL_Event& e) {
        // The wait comes before returning so that tests read the covering state and the recorded
        // events after the Sdk has finished its work.
        const bool input = app::handleAdCardInput(e, screen);
        sdk.waitUntilIdle();
        return input;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : recorder.events()) out.push_back(e.name);
        return out;
    }

    // At 1280x720 the canvas scale is 1, so the button's canvas units are also pixels here. The
    // point is the 24-unit margin plus 40 further in: (1216, 64).
    app::ScreenSize screen{1280, 720, 1280, 720};
    const int closeX = 1280 - 24 - 40, closeY = 24 + 40;
};

TEST_F(AdOverlayInput, TheCloseButtonClosesOnRelease) {
    show(AdKind::Interstitial);
    EXPECT_TRUE(handle(window_test::mouseButton(true, closeX, closeY)));
    EXPECT_TRUE(sdk.isCovering());
    EXPECT_TRUE(handle(window_test::mouseButton(false, 640, 360)));  // released elsewhere
    EXPECT_TRUE(sdk.isCovering());
    // SDL finger positions are fractions of the window, hence the divisions. The touch lands at
    // (1246, 14), 10 pixels above the button's top edge at 24, and closes the ad with no
    // finger-down before it.
    EXPECT_TRUE(handle(window_test::finger(SDL_FINGERUP, 4, (closeX + 30.0f) / 1280,
                                           (closeY - 50.0f) / 720)));  // inside the padding
    EXPECT_FALSE(sdk.isCovering());
    EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened", "onAdClosed"}));
}

TEST_F(AdOverlayInput, KeysAndControllerButtonsCloseToo) {
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    const std::vector<SDL_Event> closers = {window_test::key(SDL_SCANCODE_ESCAPE, true),
                                            window_test::key(SDL_SCANCODE_AC_BACK, true),
                                            window_test::key(SDL_SCANCODE_BACKSPACE, true),
                                            window_test::key(SDL_SCANCODE_RETURN, true), pad};
    // The ad is shown afresh for each event, so every closer has to work by itself. The fixture's
    // default wait of zero makes the interstitial closable at once.
    for (const SDL_Event& e : closers) {
        show(AdKind::Interstitial);
        EXPECT_TRUE(handle(e));
        EXPECT_FALSE(sdk.isCovering());
    }
    show(AdKind::Interstitial);
    EXPECT_TRUE(handle(window_test::key(SDL_SCANCODE_LEFT, true)));  // swallowed, not closing
    EXPECT_FALSE(handle(window_test::windowEvent(SDL_WINDOWEVENT_RESIZED)));
    EXPECT_TRUE(sdk.isCovering());
}

// An hour's wait cannot run out during a test, so an interstitial stays unclosable and a video
// stays unfinished.
class AdOverlayBeforeItsWait : public AdOverlayInput {
protected:
    AdOverlayBeforeItsWait() : AdOverlayInput(3600s) {}
};

TEST_F(AdOverlayBeforeItsWait, AnInterstitialStays) {
    show(AdKind::Interstitial);
    handle(window_test::mouseButton(false, closeX, closeY));
    handle(window_test::key(SDL_SCANCODE_ESCAPE, true));
    EXPECT_TRUE(sdk.isCovering());
    // The card is checked first because the next line dereferences it.
    ASSERT_TRUE(sdk.card());
    EXPECT_FALSE(app::describeAdCard(*sdk.card()).closeEnabled);
    EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened"}));
}

TEST_F(AdOverlayBeforeItsWait, ARewardedVideoClosesEarlyWithoutItsReward) {
    show(AdKind::RewardedVideo);
    handle(window_test::mouseButton(false, closeX, closeY));
    EXPECT_FALSE(sdk.isCovering());
    // The exact list also proves that no other event, such as one for a reward, was recorded
    // between opening and closing.
    EXPECT_EQ(names(), (std::vector<std::string>{"onAdOpened", "onAdClosed"}));
}

}  // namespace
