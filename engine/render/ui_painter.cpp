#include "engine/render/ui_painter.h"

#include <SDL.h>

#include <cmath>

#include "engine/render/color.h"
#include "engine/render/font_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_pointers.h"

namespace engine {

namespace {
SDL_Rect pixelRect(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x));
    const int y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.w));
    const int y1 = static_cast<int>(std::lround(r.y + r.h));
    return {x0, y0, x1 - x0, y1 - y0};
}

FontCache::Align horizontalAlign(const std::string& a) {
    if (a == "left") return FontCache::Align::Left;
    if (a == "right") return FontCache::Align::Right;
    return FontCache::Align::Center;
}
}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts)
    : renderer_(renderer), textures_(textures), fonts_(fonts) {}

void UiPainter::draw(const std::vector<UiElement>& elements, const CanvasView& view,
                     const UiPointers* pointers) {
    for (const auto& element : elements) {
        const SDL_Rect dst = pixelRect(view.toScreen(element.rect));
        if (element.entity->get<Image>()) drawImage(element, dst, pointers);
        if (element.entity->get<Text>()) drawText(element, dst, view.scale());
    }
}

void UiPainter::drawImage(const UiElement& element, const SDL_Rect& dst,
                          const UiPointers* pointers) {
    const Entity& e = *element.entity;
    const Image& image = *e.get<Image>();
    Color color = fieldColor(image.color, e, "color");
    const std::string* sprite = &image.sprite;
    if (const auto* button = e.get<Button>()) {
        const bool pressed = pointers && pointers->pressed(e);
        const std::string& tint = !button->interactable ? button->disabledColor
                                  : pressed              ? button->pressedColor
                                                         : button->normalColor;
        color = color * fieldColor(tint, e, "button colour");
        const std::string& stateSprite = !button->interactable ? button->disabledSprite
                                         : pressed              ? button->pressedSprite
                                                                : image.sprite;
        if (!stateSprite.empty()) sprite = &stateSprite;
    }
    const SpriteSheet* sheet = sprite->empty() ? nullptr : textures_.sheet(*sprite);
    if (!sheet) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &dst);
        return;
    }
    const SDL_Rect src = sheet->frameRect(image.frame);
    SDL_SetTextureColorMod(sheet->texture->sdl, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(sheet->texture->sdl, color.a);
    SDL_RenderCopy(renderer_, sheet->texture->sdl, &src, &dst);
}

void UiPainter::drawText(const UiElement& element, const SDL_Rect& dst, float scale) {
    const Entity& e = *element.entity;
    const Text& text = *e.get<Text>();
    const auto align = horizontalAlign(text.alignment);
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * scale));
    const Texture label = fonts_.label(text.text, text.bold, pixelSize, dst.w, align);
    if (!label.sdl) return;
    const Color color = fieldColor(text.color, e, "color");
    SDL_SetTextureColorMod(label.sdl, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(label.sdl, color.a);
    SDL_Rect out{dst.x, dst.y, label.width, label.height};
    if (align == FontCache::Align::Center) out.x = dst.x + (dst.w - label.width) / 2;
    if (align == FontCache::Align::Right) out.x = dst.x + dst.w - label.width;
    if (text.verticalAlignment == "bottom") out.y = dst.y + dst.h - label.height;
    else if (text.verticalAlignment != "top") out.y = dst.y + (dst.h - label.height) / 2;
    SDL_RenderCopy(renderer_, label.sdl, nullptr, &out);
}

}  // namespace engine
