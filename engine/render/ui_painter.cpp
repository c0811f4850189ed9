/*
 * Paints laid-out UI elements through SDL, in list order. draw() turns each element's canvas
 * rectangle into whole pixels and paints its image, then its text, so text lies on top. The image
 * path picks sprite and tint from the button's state and ends in a filled box, a plain copy or a
 * nine-slice; the text path places a label and may put a shadow under it. drawFocus() is a
 * separate pass, to be called after draw() if the glow is to lie over the elements.
 */
#include "engine/render/ui_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"
#include "engine/render/font_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_pointers.h"

namespace engine {

// Rounds the two edges, not the width: x 10.4 with width 20.3 spans 10 to 31, and a neighbour
// starting at 30.7 also begins at 31.
SDL_Rect screenPixels(const CanvasView& view, const Rect& canvas) {
    const Rect r = view.toScreen(canvas);
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {
// Any other word, the empty string included, means centred.
FontCache::Align horizontalAlign(const std::string& a) {
    if (a == "left") return FontCache::Align::Left;
    if (a == "right") return FontCache::Align::Right;
    return FontCache::Align::Center;
}

// The largest rectangle with the frame's proportions inside dst, centred. A 100x50 frame in a
// 200x200 dst has k = min(2, 4) = 2, so it is 200x100 with 50 pixels free above and below. The
// frame's sides must not be zero, as both are divisors.
SDL_Rect fitted(const SDL_Rect& dst, const PixelBox& frame) {
    const float k =
        std::min(static_cast<float>(dst.w) / frame.w, static_cast<float>(dst.h) / frame.h);
    const int w = static_cast<int>(std::lround(frame.w * k));
    const int h = static_cast<int>(std::lround(frame.h * k));
    return {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
}

// The three spans of one axis of a nine-slice: the two borders at their size (shrunk
// alike when the rect is too small for both) and the middle between them.
struct Spans {
    // The cuts along the axis: span i runs from at[i] to at[i + 1].
    int at[4];
};
// Length 100 with borders 20 and 30 gives cuts 0, 20, 70, 100 from a start of 0. At length 40,
// borders 30 and 50 shrink by half to 15 and 25, and the middle is empty.
Spans spans(int start, int length, float before, float after) {
    const float fit = before + after > length ? length / (before + after) : 1.0f;
    const int a = static_cast<int>(std::lround(before * fit));
    const int b = static_cast<int>(std::lround(after * fit));
    return {{start, start + a, start + length - b, start + length}};
}
}  // namespace

// The renderer and both caches are held, not owned, so they must outlive the painter.
UiPainter::UiPainter(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts)
    : renderer_(renderer), textures_(textures), fonts_(fonts) {}

void UiPainter::draw(const std::vector<UiElement>& elements, const CanvasView& view,
                     const UiPointers* pointers) {
    for (const auto& element : elements) {
        const SDL_Rect dst = screenPixels(view, element.rect);
        if (element.entity->get<Image>()) drawImage(element, dst, view.scale(), pointers);
        if (element.entity->get<Text>()) drawText(element, dst, view.scale());
    }
}

void UiPainter::drawFocus(const std::vector<UiElement>& elements, const Entity& focused,
                          const CanvasView& view) {
    // Rings of falling strength around a bright core line: a glow that reads on the
    // light and the dark buttons alike.
    struct Ring {
        // How far the ring's outer edge lies beyond the element, in canvas units.
        float out;
        Uint8 r, g, b, a;
    };
    // Painted widest and faintest first. Each ring is 3 units thick, so the first three meet at 7
    // and 4, and the last, from 2 to -1, lies over the inner part of the third.
    static constexpr Ring kRings[] = {{10, 255, 190, 40, 90},
                                      {7, 255, 205, 60, 160},
                                      {4, 255, 225, 110, 240},
                                      {2, 255, 250, 220, 255}};
    for (const auto& element : elements) {
        if (element.entity != &focused) continue;
        // Without blending SDL would write the ring colours as solid, ignoring their alpha.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const Ring& ring : kRings) {
            const SDL_Rect outer = screenPixels(view, element.rect.grown(ring.out));
            const SDL_Rect inner = screenPixels(view, element.rect.grown(ring.out - 3));
            SDL_SetRenderDrawColor(renderer_, ring.r, ring.g, ring.b, ring.a);
            // Top and bottom take the full width, left and right just the height between them. No
            // corner is covered twice, which would show as a stronger patch in a translucent ring.
            const SDL_Rect sides[] = {
                {outer.x, outer.y, outer.w, inner.y - outer.y},
                {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
                {outer.x, inner.y, inner.x - outer.x, inner.h},
                {inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h}};
            SDL_RenderFillRects(renderer_, sides, 4);
        }
        return;
    }
}

void UiPainter::drawImage(const UiElement& element, const SDL_Rect& dst, float scale,
                          const UiPointers* pointers) {
    const Entity& e = *element.entity;
    const Image& image = *e.get<Image>();
    Color color = fieldColor(image.color, e, "color");
    const std::string* sprite = &image.sprite;
    if (const auto* button = e.get<Button>()) {
        // Without pointers no button looks pressed. A button that is not interactable takes the
        // disabled look even while pressed.
        const bool pressed = pointers && pointers->pressed(e);
        const std::string& tint = !button->interactable ? button->disabledColor
                                  : pressed             ? button->pressedColor
                                                        : button->normalColor;
        color = color * fieldColor(tint, e, "button colour");
        const std::string& stateSprite = !button->interactable ? button->disabledSprite
                                         : pressed             ? button->pressedSprite
                                                               : image.sprite;
        // A state without a sprite of its own keeps the image's sprite, so the tint alone can mark
        // the state.
        if (!stateSprite.empty()) sprite = &stateSprite;
    }
    const auto art = sprite->empty() ? std::nullopt : textures_.sprite(*sprite, image.frame);
    // An image that names no sprite is a plain coloured box, and so is one whose lookup yields
    // nothing.
    if (!art) {
        textures_.fill(color, &dst);
        return;
    }
    const SpriteFrame& f = *art->frame;
    // A frame with borders is sliced over the whole of dst; preserveAspect has no effect on it.
    if (!f.border.empty()) return drawSliced(*art, dst, scale, color);
    const SDL_Rect src{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    textures_.copy(*art->sheet->texture, src, image.preserveAspect ? fitted(dst, f.rect) : dst,
                   color);
}

// Source cuts stay in sheet pixels while the borders on screen follow the canvas scale, so corners
// keep their proportions and the middle stretches. A 32-wide frame with borders of 8, drawn 120
// wide at scale 1.5, maps cuts 0, 8, 24, 32 to 0, 12, 108, 120.
void UiPainter::drawSliced(const SpriteImage& art, const SDL_Rect& dst, float scale, Color tint) {
    const SpriteFrame& f = *art.frame;
    const FrameBorder& b = f.border;
    const Spans srcX = spans(f.rect.x, f.rect.w, b.left, b.right);
    const Spans srcY = spans(f.rect.y, f.rect.h, b.top, b.bottom);
    const Spans dstX = spans(dst.x, dst.w, b.left * scale, b.right * scale);
    const Spans dstY = spans(dst.y, dst.h, b.top * scale, b.bottom * scale);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX.at[col], srcY.at[row], srcX.at[col + 1] - srcX.at[col],
                               srcY.at[row + 1] - srcY.at[row]};
            const SDL_Rect out{dstX.at[col], dstY.at[row], dstX.at[col + 1] - dstX.at[col],
                               dstY.at[row + 1] - dstY.at[row]};
            // Missing borders give empty spans, and rounding can even make the middle negative:
            // two borders of 5 in a length of 5 round to 3 each, with cuts 0, 3, 2, 5.
            if (src.w > 0 && src.h > 0 && out.w > 0 && out.h > 0)
                textures_.copy(*art.sheet->texture, src, out, tint);
        }
    }
}

void UiPainter::drawText(const UiElement& element, const SDL_Rect& dst, float scale) {
    const Entity& e = *element.entity;
    const Text& text = *e.get<Text>();
    const auto align = horizontalAlign(text.alignment);
    // The label is requested at its size on screen, so it needs no scaling when copied: font size
    // 24 at scale 1.5 asks for 36.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale));
    const Color color = fieldColor(text.color, e, "color");
    const FontCache::LabelTexture label =
        fonts_.label(text.text, text.bold, pixelSize, dst.w, align, color);
    if (!label.sdl) return;
    SDL_Rect out{dst.x, dst.y, label.width, label.height};
    // A label wider than dst gets a negative offset here and sticks out equally on both sides.
    if (align == FontCache::Align::Center) out.x = dst.x + (dst.w - label.width) / 2;
    if (align == FontCache::Align::Right) out.x = dst.x + dst.w - label.width;
    if (text.verticalAlignment == "bottom")
        out.y = dst.y + dst.h - label.height;
    else if (text.verticalAlignment != "top")
        out.y = dst.y + (dst.h - label.height) / 2;
    if (!text.shadowColor.empty()) {
        // A drop shadow keeps light text readable over a busy world.
        const Color shadow = fieldColor(text.shadowColor, e, "shadowColor");
        // A sixteenth of the font size on screen, at least one pixel: 32 gives 2, while 6 would
        // round to 0 and gives 1.
        const int offset = std::max(1, static_cast<int>(std::lround(text.fontSize * scale / 16)));
        if (shadow.a != 0)
            drawLabel(fonts_.label(text.text, text.bold, pixelSize, dst.w, align, shadow),
                      {out.x + offset, out.y + offset, out.w, out.h});
    }
    // Comes after the shadow so the text covers it. Fully transparent text still needed its label
    // above, for the size and place of the shadow.
    if (color.a != 0) drawLabel(label, out);
}

void UiPainter::drawLabel(const FontCache::LabelTexture& label, const SDL_Rect& at) {
    // drawText() checks the main label but passes the shadow's straight on, so the test is needed
    // here too.
    if (!label.sdl) return;
    // Split by alpha, the glyphs' solid strokes copy without blending and the space
    // between them is skipped.
    if (!label.runs) {
        SDL_RenderCopy(renderer_, label.sdl, nullptr, &at);
        return;
    }
    textures_.copySplit(label.sdl, *label.runs, {0, 0, label.width, label.height}, at);
    // Labels are shared (the ad card draws them too, tinted): leave them blending.
    SDL_SetTextureBlendMode(label.sdl, SDL_BLENDMODE_BLEND);
}

}  // namespace engine
