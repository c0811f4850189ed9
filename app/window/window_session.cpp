#include "app/window/window_session.h"

#include <optional>
#include <string>
#include <utility>

#include "adnet/sdk.h"
#include "app/game_start.h"
#include "engine/content/content_files.h"
#include "engine/render/image_decode.h"
#include "engine/render/offscreen.h"
#include "engine/render/render_settings.h"

namespace app {

namespace {
// Events that only let go or report what a device holds: they still reach the input
// sources while a card covers the game, so nothing stays held after it closes.
bool releasesOrTracks(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            return true;
        default:
            return false;
    }
}

// The system may give no time after telling the app it goes to the background, so the
// sound stops right where SDL hears of it, before the event waits in the queue.
// The hero's badge (tools/art/icon.py) in the title bar and the task switcher; a content
// folder without it keeps the system's icon.
void setWindowIcon(SDL_Window* window, const engine::ContentFiles& content) {
    const std::optional<std::string> png = content.readIfPresent("art/icon.png");
    if (!png) return;
    std::string fault;
    if (const engine::SurfacePtr icon = engine::decodeImage(*png, fault))
        SDL_SetWindowIcon(window, icon.get());
}

// Ctrl+Q ends the game at once, from anywhere.
bool isQuitKey(const SDL_KeyboardEvent& key) {
    return key.keysym.scancode == SDL_SCANCODE_Q && (key.keysym.mod & KMOD_CTRL);
}

int silenceOnBackground(void*, SDL_Event* event) {
    if (event->type == SDL_APP_WILLENTERBACKGROUND) engine::AudioDevice::pause();
    return 1;
}
}  // namespace

WindowSession::WindowSession(const AppOptions& options)
    : options_(options),
      window_(openGameWindow()),
      renderer_(openRenderer(window_.get())),
      world_(worldOptionsFor(options_, FrontEnd::Window)),
      scene_(renderer_.get(), world_.sharedContent()),
      ads_(renderer_.get(), scene_.fonts()),
      input_(world_),
      placement_(window_.get(), world_.store()),
      screen_(ScreenSize::of(window_.get(), renderer_.get())),
      refreshInterval_(refreshInterval(window_.get())) {
    placement_.restore(options_.fullscreen);
    setWindowIcon(window_.get(), world_.content());
    world_.pollInput = [this](engine::World&) { applyKeptInput(); };
    world_.render = [this](engine::World&) { draw(std::nullopt); };
    startAds(options_, world_.content(), FrontEnd::Window);
    world_.loadSceneNow(options_.startScene);
    SDL_SetEventFilter(silenceOnBackground, nullptr);
    clock_.restart();
}

WindowSession::~WindowSession() {
    placement_.keep(true);
    SDL_SetEventFilter(nullptr, nullptr);
    world_.pollInput = nullptr;
    world_.render = nullptr;
}

bool WindowSession::step() {
    if (finished()) return false;
    adnet::Sdk::instance().serveDue();
    const bool covered = adnet::Sdk::instance().isCovering();
    pollEvents(covered);
    placement_.follow();
    placement_.keep();
    if (quit_) return false;
    screen_ = ScreenSize::of(window_.get(), renderer_.get());
    const std::optional<adnet::AdCard> card = adnet::Sdk::instance().card();
    // Nothing stays held under a card; what the player holds as it closes counts.
    if (card && !wasCovered_) input_.releaseAll();
    if (!card && wasCovered_) input_.resyncHeldKeys();
    wasCovered_ = card.has_value();
    updateQuiet(card.has_value());

    if (std::exchange(focusLost_, false) && !card) {
        // A level opens its pause menu now, so it shows while the player is away and
        // play does not resume the moment the window has the focus again.
        world_.input().pressButton(engine::kPauseButton);
        world_.frame(0.0f);
    }
    if (gate_.suspended()) {
        if (gate_.visible()) draw(card);
        clock_.idle();
        clock_.restart();
        return true;
    }
    if (card) {
        clock_.tick();
        draw(card);
    } else {
        world_.frame(clock_.tick());
    }
    clock_.pace(refreshInterval_);
    return !finished();
}

bool WindowSession::finished() const {
    return quit_ || world_.quitRequested() || (options_.frames && framesDrawn_ >= *options_.frames);
}

void WindowSession::pollEvents(bool covered) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto controls = controlsOf(event)) controls_ = *controls;
        if (event.type == SDL_QUIT) {
            quit_ = true;
        } else if (handleWindowEvent(event)) {
            continue;
        } else if (covered) {
            routeWhileCovered(event);
        } else {
            keptInput_.push_back(event);
        }
    }
}

bool WindowSession::handleWindowEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MOVED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        placement_.remember();
    if (event.type == SDL_KEYDOWN && isFullscreenKey(event.key)) {
        if (!event.key.repeat) placement_.toggleFullscreen();
        return true;
    }
    if (gate_.handle(event)) {
        if (gate_.suspended()) {
            // What was pressed before the pause is let go, not played after it.
            keptInput_.clear();
            input_.releaseAll();
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            focusLost_ = true;
        return true;
    }
    if (event.type == SDL_KEYDOWN && isQuitKey(event.key)) {
        quit_ = true;
        return true;
    }
    switch (event.type) {
        case SDL_RENDER_DEVICE_RESET:
        case SDL_RENDER_TARGETS_RESET:
            scene_.deviceReset();
            return true;
        case SDL_KEYDOWN:
            if (event.key.keysym.scancode == SDL_SCANCODE_F5) {
                // A level designer's reload, in any build: only levels have maps to edit.
                if (!event.key.repeat && world_.currentBuildIndex() > 0) world_.reloadScene();
                return true;
            }
            if (event.key.keysym.scancode != SDL_SCANCODE_F1) return false;
            if (!event.key.repeat)
                engine::RenderSettings::showColliders = !engine::RenderSettings::showColliders;
            return true;
        default:
            return false;
    }
}

void WindowSession::routeWhileCovered(const SDL_Event& event) {
    if (releasesOrTracks(event)) input_.handle(event, screen_);
    if (event.type != SDL_KEYUP) handleAdCardInput(event, screen_);
}

void WindowSession::applyKeptInput() {
    for (const SDL_Event& event : keptInput_) input_.handle(event, screen_);
    keptInput_.clear();
    input_.refresh(screen_);
}

void WindowSession::updateQuiet(bool covered) {
    const bool quiet = covered || gate_.suspended();
    if (quiet == quiet_) return;
    quiet_ = quiet;
    if (quiet)
        engine::AudioDevice::pause();
    else
        engine::AudioDevice::resume();
}

void WindowSession::draw(const std::optional<adnet::AdCard>& card) {
    scene_.draw(world_, {&input_.pointers(), input_.overlayHidden()});
    ads_.drawBanner(adnet::Sdk::instance().banner(), screen_);
    if (card) ads_.drawCard(*card, screen_, controls_);
    ++framesDrawn_;
    if (!options_.screenshotPath.empty() && options_.frames && framesDrawn_ == *options_.frames)
        screenshotFailed_ = !engine::saveRendererPng(renderer_.get(), options_.screenshotPath);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace app
