/*
 * Drives app::WindowSession one frame at a time: a test pushes SDL events, calls step() and then
 * reads the result from the session's world, its store, the window flags or the ad SDK. The
 * fixture writes a small content folder and fills in the options from which each test builds its
 * own session. Settings travel from one session to the next through engine::Store under
 * options.dataDir, so inner blocks end one owner of that folder before the next opens it. The last
 * three tests go through app::runWindowed instead and check the status it returns.
 */
#include "app/window/window_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "adnet/sdk.h"
#include "app/window/window_runner.h"
#include "engine/render/render_settings.h"
#include "engine/store.h"
#include "sdl_events.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace window_test;

// The game in a real window on SDL's dummy video driver: a one-scene content folder
// whose screen is a single right pad filling the screen.
class WindowSessionTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so content already points into the temporary
    // folder.
    WindowSessionTest() {
        fs::create_directories(content / "scenes");
        fs::create_directories(content / "fonts");
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
            fs::copy_file(fs::path(SWORDBOW_CONTENT) / "fonts" / font, content / "fonts" / font);
        fs::copy_file(fs::path(SWORDBOW_CONTENT) / "ads.json", content / "ads.json");
        std::ofstream(content / "build.json") << R"({"scenes": [{"scene": "scenes/pad.json"}]})";
        // Anchors 0 to 1 with size 0 stretch the pad over the whole canvas, so a finger anywhere
        // on the screen lands on it and "Horizontal" reads its value, 1. The colour is the one the
        // screenshot test looks for.
        std::ofstream(content / "scenes" / "pad.json") << R"({"entities": [{
            "name": "Hud", "components": [{"type": "Canvas"}], "children": [{
                "name": "Pad", "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
                    {"type": "Image", "color": "#2060A0"},
                    {"type": "TouchAxisPad", "value": 1}]}]}]})";
        options.contentDir = content;
        options.dataDir = content / "data";
    }
    // The collider switch is static and the ad SDK is a single instance, so both outlive a test.
    // Without this a test that leaves outlines on or an ad showing would change the next one.
    ~WindowSessionTest() override {
        engine::RenderSettings::showColliders = false;
        adnet::Sdk::instance().resetForTests();
    }

    // A failed ASSERT here skips the test body, so no test opens a real window when the variable
    // is unset or names another driver.
    void SetUp() override { ASSERT_STREQ(SDL_getenv("SDL_VIDEODRIVER"), "dummy"); }

    /// An ad whose close button works at once.
    static void showClosableInterstitial() {
        adnet::SimulatedTimings timings;
        // With no delay before the close button works, the test can close the ad in its next step
        // instead of waiting.
        timings.interstitialClosableAfter = 0s;
        adnet::Sdk& sdk = adnet::Sdk::instance();
        sdk.useNetwork(adnet::Network::Simulated, timings);
        sdk.setReady(adnet::AdKind::Interstitial, true);
        sdk.showInterstitial();
    }

    // Must stay above content, which is initialised from it: members are initialised in the order
    // they are declared.
    support::TempDir dir{"window"};
    const fs::path content = dir.path();
    app::AppOptions options;
};

TEST_F(WindowSessionTest, TheWorldStandsStillWhileAnAdCoversTheWindow) {
    app::WindowSession session(options);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.step());
    ASSERT_EQ(session.world().frameCount(), 3u);

    showClosableInterstitial();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(session.step());
    // Six steps have run by now, three before the ad and three under it: the world counts only the
    // first three, the session draws all six.
    EXPECT_EQ(session.world().frameCount(), 3u);
    EXPECT_EQ(session.framesDrawn(), 6);  // the card is drawn all the same

    // A tap on the card reaches the card, not the pad under it; its close button closes it.
    push(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    ASSERT_TRUE(session.step());
    // The pad would give 1 here if the touch had gone through the card.
    EXPECT_EQ(session.world().input().axis("Horizontal"), 0.0f);
    // Mouse positions are in pixels, unlike the finger's 0 to 1. In the 1280 wide window this is x
    // 1216, y 64, near the top right corner.
    push(mouseButton(true, 1280 - 64, 64));
    push(mouseButton(false, 1280 - 64, 64));
    ASSERT_TRUE(session.step());
    EXPECT_FALSE(adnet::Sdk::instance().isCovering());
    // The step that closes the ad already runs the world again, so the count goes from 3 to 4.
    EXPECT_EQ(session.world().frameCount(), 4u);
}

TEST_F(WindowSessionTest, FingersReachTheUiInTheFramesInputStep) {
    app::WindowSession session(options);
    push(finger(SDL_FINGERDOWN, 7, 0.3f, 0.6f));
    // The axis is read after the very step that took the event: a touch that reached the pad a
    // frame late would still read 0 here.
    ASSERT_TRUE(session.step());
    EXPECT_EQ(session.world().input().axis("Horizontal"), 1.0f);
    push(finger(SDL_FINGERUP, 7, 0.3f, 0.6f));
    ASSERT_TRUE(session.step());
    EXPECT_EQ(session.world().input().axis("Horizontal"), 0.0f);
}

TEST_F(WindowSessionTest, LosingFocusPausesUntilItComesBack) {
    app::WindowSession session(options);
    ASSERT_TRUE(session.step());
    const double time = session.world().gameTime();
    // The finger goes down in the same batch as the loss of focus and its release is never sent,
    // so the pause itself has to let go of the pad.
    push(finger(SDL_FINGERDOWN, 7, 0.3f, 0.6f));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(session.step());
    // One frame of no time lets a level open its pause menu; then nothing runs.
    EXPECT_EQ(session.world().frameCount(), 2u);
    // Exact equality is right for this double: the one frame that ran must add nothing at all to
    // the clock.
    EXPECT_EQ(session.world().gameTime(), time);
    EXPECT_EQ(session.world().input().axis("Horizontal"), 0.0f);  // nothing stays held

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Focus is back but the window is minimized in the same batch, so being minimized has to be
    // enough to hold the world at frame 2.
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(session.step());
    EXPECT_EQ(session.world().frameCount(), 2u);
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(session.step());
    EXPECT_EQ(session.world().frameCount(), 3u);
}

TEST_F(WindowSessionTest, FullscreenSizeAndPlaceAreKeptUnderTheWindowsOwnKeys) {
    {
        // The block closes this store before the session opens one on the same folder.
        engine::Store store(options.dataDir);
        store.setInt("WindowWidth", 800);
        store.setInt("WindowHeight", 450);
        store.setInt("WindowX", -99999);  // off every display: the window keeps its place
        store.setInt("WindowY", 10);
    }
    {
        app::WindowSession session(options);
        int w = 0, h = 0;
        SDL_Window* window = session.window();
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 450);
        int x = 0, y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        // Only that the saved place is refused is checked, not where the window ends up.
        EXPECT_NE(x, -99999);

        push(key(SDL_SCANCODE_F11, true));
        ASSERT_TRUE(session.step());
        // SDL's desktop fullscreen mask includes the plain fullscreen bit, so the test is true for
        // either kind, and the EXPECT_FALSE below needs both bits clear.
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(session.world().store().getInt("Fullscreen", -1), 1);
        SDL_Event altEnter = key(SDL_SCANCODE_RETURN, true);
        altEnter.key.keysym.mod = KMOD_LALT;
        push(altEnter);
        ASSERT_TRUE(session.step());
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_EQ(session.world().store().getInt("Fullscreen", -1), 0);
        EXPECT_FALSE(session.world().input().buttonDown("Submit")) << "Alt+Enter is no Enter";
        EXPECT_EQ(session.world().store().getInt("LevelPassed", -1), -1);
    }
}

// Three sources are tried in turn: the older key alone, then "Fullscreen" written while the game
// runs, then options.fullscreen, which overrides what is stored. The final session shows this
// best: the store was left at 1, yet the option false gives a plain window.
TEST_F(WindowSessionTest, TheFlagsAndTheGamesOwnChoiceSetFullscreen) {
    const auto fullscreen = [](app::WindowSession& session) {
        return (SDL_GetWindowFlags(session.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    {
        engine::Store store(options.dataDir);
        store.setInt("WindowFullscreen", 1);  // kept by an older game
    }
    {
        app::WindowSession session(options);
        EXPECT_TRUE(fullscreen(session));
        // The Options panel writes the choice; the window follows in its next step.
        session.world().store().setInt("Fullscreen", 0);
        ASSERT_TRUE(session.step());
        EXPECT_FALSE(fullscreen(session));
    }
    options.fullscreen = true;
    {
        app::WindowSession session(options);
        EXPECT_TRUE(fullscreen(session));
        EXPECT_EQ(session.world().store().getInt("Fullscreen", -1), 1);
    }
    options.fullscreen = false;
    app::WindowSession session(options);
    EXPECT_FALSE(fullscreen(session));
}

// The loop makes 21 sizes, 700 to 900 in steps of 10, with one step() each. The store must still
// lack the width while the session lives and hold the last one, 900, after it is gone.
TEST_F(WindowSessionTest, AResizeIsWrittenOnceTheDragEndsNotPerEvent) {
    {
        app::WindowSession session(options);
        for (int width = 700; width <= 900; width += 10) {
            SDL_SetWindowSize(session.window(), width, 500);
            push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
            ASSERT_TRUE(session.step());
        }
        // Still dragging: the store has not been written for each step of it.
        EXPECT_EQ(session.world().store().getInt("WindowWidth", -1), -1);
    }
    // A new store opened after the session has ended, so the values must have come through the
    // data folder.
    engine::Store store(options.dataDir);
    EXPECT_EQ(store.getInt("WindowWidth", -1), 900) << "the last size is kept when the game ends";
    EXPECT_EQ(store.getInt("WindowHeight", -1), 500);
}

TEST_F(WindowSessionTest, F1SwitchesColliderOutlinesAndClosingTheWindowQuits) {
    app::WindowSession session(options);
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // nothing drawn: only the switch counts
    push(key(SDL_SCANCODE_F1, true));
    ASSERT_TRUE(session.step());
    EXPECT_TRUE(engine::RenderSettings::showColliders);
    // The last argument marks a key repeat. If repeats counted, this would switch the outlines off
    // again.
    push(key(SDL_SCANCODE_F1, true, true));  // held down, the key repeats
    ASSERT_TRUE(session.step());
    EXPECT_TRUE(engine::RenderSettings::showColliders);
    // The release and the new press arrive in one step, and the press must still count as a fresh
    // one.
    push(key(SDL_SCANCODE_F1, false));
    push(key(SDL_SCANCODE_F1, true));
    ASSERT_TRUE(session.step());
    EXPECT_FALSE(engine::RenderSettings::showColliders);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // False is how step() tells its caller to stop.
    EXPECT_FALSE(session.step());
}

TEST_F(WindowSessionTest, FramesAndScreenshotFlagsWriteTheLastFrame) {
    options.frames = 3;
    options.screenshotPath = content / "shot.png";
    ASSERT_EQ(app::runWindowed(options), 0);
    SDL_Surface* shot = IMG_Load(options.screenshotPath.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1280);
    EXPECT_EQ(shot->h, 720);
    // In this format a pixel is four bytes, so the buffer can be read as an array of Uint32
    // whatever format the file was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    Uint8 r, g, b;
    // Row 360, column 640 of a 1280 wide picture is index 461440, the middle of the screen, which
    // the pad covers with #2060A0.
    SDL_GetRGB(static_cast<Uint32*>(rgba->pixels)[360 * 1280 + 640], rgba->format, &r, &g, &b);
    EXPECT_EQ((std::array<int, 3>{r, g, b}), (std::array<int, 3>{0x20, 0x60, 0xA0}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(WindowSessionTest, AScreenshotThatCannotBeWrittenEndsWithStatusOne) {
    options.frames = 1;
    // The parent folder does not exist, so the file cannot be created. A single frame is enough to
    // reach the write.
    options.screenshotPath = content / "no such folder" / "shot.png";
    EXPECT_EQ(app::runWindowed(options), 1);
}

TEST_F(WindowSessionTest, ABrokenFirstSceneEndsWithStatusOne) {
    // Opening the stream empties the scene file, leaving a lone brace that is not valid JSON. No
    // frame limit is set, so the run has to end because of the failed load.
    std::ofstream(content / "scenes" / "pad.json") << "{";
    EXPECT_EQ(app::runWindowed(options), 1);
}

}  // namespace
