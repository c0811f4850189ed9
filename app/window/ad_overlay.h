#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "adnet/ad_view.h"
#include "app/window/ad_card_look.h"
#include "app/window/screen_size.h"

namespace engine {
class FontCache;
}

namespace app {

/// Draws the simulated network's card and banner over the game (app/window/ad_card_look.h
/// has the rules).
class AdOverlay final {
public:
    AdOverlay(SDL_Renderer* renderer, engine::FontCache& fonts);

    void drawCard(const adnet::AdCard& card, const ScreenSize& screen, PlayerControls controls);
    void drawBanner(const adnet::BannerView& banner, const ScreenSize& screen);

private:
    void fill(const engine::Rect& rect, SDL_Color color, const engine::CanvasView& view);
    void text(const std::string& text, const engine::Rect& rect, float size, bool bold,
              SDL_Color color, const engine::CanvasView& view);

    SDL_Renderer* renderer_;
    engine::FontCache& fonts_;
};

/// The controls a press comes from (the card says how to close it with those); empty
/// for events that are no press. A mouse's fake presses made from fingers are SDL's
/// and are turned off (app/window/sdl_window.h).
std::optional<PlayerControls> controlsOf(const SDL_Event& event);

/// While a card is shown every input event is the card's. A click or tap released on
/// its close button, Escape, Backspace, the back key, Enter, space, or a controller's
/// A, B, start or back button close it when it may be closed, through adnet::Sdk, which reports the
/// events. True when `event` is input (whether or not it closed the card), false otherwise.
bool handleAdCardInput(const SDL_Event& event, const ScreenSize& screen);

/// The input that asks to close a shown card, apart from a pointer on the close button.
bool isCloseKey(const SDL_Event& event);

}  // namespace app
