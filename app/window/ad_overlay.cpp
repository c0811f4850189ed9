/*
 * Paints the simulated ad card and banner through the SDL renderer, and decides which events a
 * shown card takes and which of them ask to close it. Drawing and hit testing both start from
 * layoutAdCard on the current canvas, so the area that closes the card moves with the drawn button
 * when the window changes size. Shapes and labels go through fill and text, which turn canvas
 * rectangles into screen pixels. Close requests go to the adnet::Sdk singleton; nothing about the
 * card is remembered here.
 */
#include "app/window/ad_overlay.h"

#include <cmath>

#include "adnet/sdk.h"
#include "app/window/pointer_event.h"
#include "engine/render/font_cache.h"
#include "engine/render/ui_painter.h"

namespace app {

namespace {
constexpr SDL_Color kBackdrop{16, 24, 40, 255};
constexpr SDL_Color kPanel{244, 241, 232, 255};
constexpr SDL_Color kInk{24, 28, 36, 255};
constexpr SDL_Color kFaint{110, 116, 128, 255};
constexpr SDL_Color kClose{48, 56, 72, 255};
constexpr SDL_Color kCloseDisabled{90, 95, 106, 160};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kBanner{43, 108, 176, 235};

// Mouse and finger events are not listed because handleAdCardInput looks for those first, through
// readPointerEvent. Key releases and stick motion close nothing but still count as input.
bool isInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        default:
            return false;
    }
}
}  // namespace

bool isCloseKey(const SDL_Event& event) {
    // Repeats are left out so that a key already held when the card appears does not close it.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_BACKSPACE:
            case SDL_SCANCODE_AC_BACK:
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
            case SDL_SCANCODE_SPACE:
                return true;
            default:
                return false;
        }
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        switch (event.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_A:
            case SDL_CONTROLLER_BUTTON_B:
            case SDL_CONTROLLER_BUTTON_START:
            case SDL_CONTROLLER_BUTTON_BACK:
                return true;
            default:
                return false;
        }
    }
    return false;
}

AdOverlay::AdOverlay(SDL_Renderer* renderer, engine::FontCache& fonts)
    : renderer_(renderer), fonts_(fonts) {}

bool handleAdCardInput(const SDL_Event& event, const ScreenSize& screen) {
    if (isCloseKey(event)) {
        adnet::Sdk::instance().close();
        return true;
    }
    if (const auto pointer = readPointerEvent(event, screen)) {
        const AdCardLayout layout = layoutAdCard(screen.canvas());
        // The release decides, wherever the press began; Down and Move are taken without effect.
        if (pointer->phase == PointerEvent::Phase::Up &&
            layout.closeHitArea.contains(pointer->point))
            adnet::Sdk::instance().close();
        return true;
    }
    return isInput(event);
}

// Stick and mouse motion give no answer, so a drifting stick cannot change which controls the card
// describes.
std::optional<PlayerControls> controlsOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
            return PlayerControls::MouseAndKeys;
        case SDL_FINGERDOWN:
            return PlayerControls::Touch;
        case SDL_CONTROLLERBUTTONDOWN:
            return PlayerControls::Pad;
        default:
            return std::nullopt;
    }
}

void AdOverlay::drawCard(const adnet::AdCard& card, const ScreenSize& screen,
                         PlayerControls controls) {
    const engine::CanvasView view = screen.canvas();
    const AdCardLayout layout = layoutAdCard(view);
    const AdCardLook look = describeAdCard(card, controls);
    // A null viewport means the whole output; one left set by earlier drawing would shift and clip
    // the card.
    SDL_RenderSetViewport(renderer_, nullptr);
    fill(layout.screen, kBackdrop, view);
    fill(layout.panel, kPanel, view);

    // The rows hang from the panel's top at fixed canvas offsets, while the unit id is measured
    // from the bottom: 60 up and 36 high, it ends 24 above the edge.
    const engine::Rect& p = layout.panel;
    text(look.title, {p.x, p.y + 40, p.w, 70}, 56, true, kInk, view);
    text("A simulated ad of the test network", {p.x, p.y + 120, p.w, 40}, 26, false, kFaint, view);
    text(look.status, {p.x, p.y + 210, p.w, 60}, 40, true, kInk, view);
    if (!look.hint.empty()) text(look.hint, {p.x, p.y + 280, p.w, 40}, 26, false, kFaint, view);
    text(card.unitId, {p.x, p.y + p.h - 60, p.w, 36}, 20, false, kFaint, view);

    fill(layout.closeButton, look.closeEnabled ? kClose : kCloseDisabled, view);
    text("X", layout.closeButton, 48, true, look.closeEnabled ? kWhite : kPanel, view);
}

void AdOverlay::drawBanner(const adnet::BannerView& banner, const ScreenSize& screen) {
    if (!banner.shown) return;
    const engine::CanvasView view = screen.canvas();
    const engine::Rect bar = bannerRect(banner, view);
    SDL_RenderSetViewport(renderer_, nullptr);
    fill(bar, kBanner, view);
    text("Ad  -  simulated banner", bar, 26, true, kWhite, view);
}

void AdOverlay::fill(const engine::Rect& rect, SDL_Color color, const engine::CanvasView& view) {
    const SDL_Rect r = engine::screenPixels(view, rect);
    // Blend mode and colour are renderer state that other drawing may change, so each fill sets
    // both. Without blending, the alpha of kBanner and kCloseDisabled would have no effect.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer_, &r);
}

void AdOverlay::text(const std::string& text, const engine::Rect& rect, float size, bool bold,
                     SDL_Color color, const engine::CanvasView& view) {
    const SDL_Rect box = engine::screenPixels(view, rect);
    // Text scales with the canvas: size 26 at scale 0.5 becomes 13 pixels. The floor of 1 keeps a
    // tiny window from asking for a size of 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * view.scale())));
    const engine::Texture label =
        fonts_.label(text, bold, pixelSize, box.w, engine::FontCache::Align::Center);
    if (!label.sdl) return;
    // The colour is not part of the label request but multiplied in at copy time. The mods stay on
    // the texture, so they are set before each copy.
    SDL_SetTextureColorMod(label.sdl, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(label.sdl, color.a);
    // Half the spare room goes on each side: a label 150 wide in a box of 200 starts 25 in. One
    // larger than the box overhangs both sides equally.
    const SDL_Rect dst{box.x + (box.w - label.width) / 2, box.y + (box.h - label.height) / 2,
                       label.width, label.height};
    SDL_RenderCopy(renderer_, label.sdl, nullptr, &dst);
}

}  // namespace app
