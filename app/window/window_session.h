#pragma once

// The game in a window. One turn of the loop (WindowSession::step) reads:
//   1. SDL events: closing the window or Ctrl+Q quits; window and app life events pause
//      and resume (app/window/run_gate.h), losing the focus opens a level's pause menu;
//      F1 switches the collider outlines, F11 and Alt+Enter fullscreen (kept with the
//      window's size and place, app/window/window_placement.h); input is kept for the World's input
//      step, or goes to the ad card while one covers the game.
//   2. Paused (minimised, focus lost, in the background): no frame and no sound; the
//      loop waits for events and the game resumes where it was.
//   3. An ad covers the screen: the World's frame does not run (the game pauses), the
//      still game is drawn under the card.
//   4. Otherwise World::frame with the real time step (clamped at 0.1 s); its input
//      step takes the kept events, its render step draws the world, the UI, the banner
//      and presents in step with the display.

#include <SDL.h>

#include <optional>
#include <vector>

#include "adnet/ad_view.h"
#include "app/app_options.h"
#include "app/window/ad_overlay.h"
#include "app/window/frame_clock.h"
#include "app/window/platform_input.h"
#include "app/window/run_gate.h"
#include "app/window/screen_size.h"
#include "app/window/sdl_window.h"
#include "app/window/window_placement.h"
#include "engine/audio/audio_device.h"
#include "engine/render/scene_renderer.h"
#include "engine/world.h"

namespace app {

class WindowSession final {
public:
    /// Opens the window and sound, starts the ad network and loads build index 0.
    /// Throws std::runtime_error (no window) or engine::LoadError (a broken scene).
    explicit WindowSession(const AppOptions& options);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    /// One turn of the loop. False once the window was closed, or after --frames N
    /// drawn frames (the last of them written to --screenshot).
    bool step();

    engine::World& world() { return world_; }
    const AppOptions& options() const { return options_; }
    SDL_Window* window() const { return window_.get(); }
    const PlatformInput& input() const { return input_; }
    /// Frames drawn so far (with or without the World's frame).
    int framesDrawn() const { return framesDrawn_; }
    /// The --screenshot could not be written (the reason is in the log).
    bool screenshotFailed() const { return screenshotFailed_; }

private:
    void pollEvents(bool covered);
    bool handleWindowEvent(const SDL_Event& event);
    void routeWhileCovered(const SDL_Event& event);
    void applyKeptInput();
    void updateQuiet(bool covered);
    void draw(const std::optional<adnet::AdCard>& card);
    bool finished() const;

    const AppOptions options_;
    SdlVideo video_;
    WindowPtr window_;
    RendererPtr renderer_;
    engine::AudioDevice audio_;
    engine::World world_;
    engine::SceneRenderer scene_;
    AdOverlay ads_;
    PlatformInput input_;
    WindowPlacement placement_;
    RunGate gate_;
    FrameClock clock_;
    ScreenSize screen_;
    double refreshInterval_;
    std::vector<SDL_Event> keptInput_;
    int framesDrawn_ = 0;
    bool quit_ = false;
    bool focusLost_ = false;
    PlayerControls controls_ = PlayerControls::MouseAndKeys;
    bool quiet_ = false;
    bool wasCovered_ = false;
    bool screenshotFailed_ = false;
};

}  // namespace app
