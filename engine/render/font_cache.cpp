/*
 * Opens fonts and keeps rendered labels as textures between frames. On a miss, label gets the
 * font, renders the text to a surface, tints it, uploads it and stores the texture with its alpha
 * runs. Open fonts are kept per weight and size, over file bytes shared by all sizes of a weight.
 * endFrame advances the counter that a label's age is measured by.
 */
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/content/sdl_stream.h"
#include "engine/load_error.h"
#include "engine/log.h"
#include "engine/render/pixel_tint.h"

namespace engine {

namespace {
// A label unused for this many frames is dropped.
constexpr std::uint64_t kLabelFrames = 120;
}  // namespace

FontCache::FontCache(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content)
    : renderer_(renderer), content_(std::move(content)) {
    // TTF_Init counts its callers; each cache balances it with TTF_Quit.
    if (TTF_Init() != 0) log(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Textures belong to the renderer, so the cache has to be destroyed while the renderer still
    // exists.
    reload();
    // Fonts close before TTF_Quit and while faces_ still holds the bytes they read; members are
    // destroyed only after this body.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* FontCache::font(bool bold, int pixelSize) {
    // The null goes in first, so a font that failed is remembered and not opened again on every
    // call.
    auto [it, inserted] = fonts_.try_emplace({bold, pixelSize}, nullptr);
    if (inserted) {
        const std::string file = bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf";
        std::string fault;
        try {
            auto [face, unread] = faces_.try_emplace(bold);
            if (unread) {
                face->second = content_->read(file);
                faceBytes_[bold] =
                    CountedBytes(MemoryKind::Fonts, static_cast<std::int64_t>(face->second.size()));
            }
            it->second = TTF_OpenFontRW(streamOver(face->second), 1, pixelSize);
            if (!it->second) fault = content_->label(file) + ": " + TTF_GetError();
        } catch (const LoadError& e) {
            // try_emplace has already added an empty entry; left in place, another size would take
            // it for bytes that were read.
            faces_.erase(bold);
            faceBytes_.erase(bold);
            fault = e.what();
        }
        if (!it->second && !reportedMissing_) {
            reportedMissing_ = true;
            log("render: cannot open font " + fault);
        }
    }
    return it->second;
}

FontCache::LabelTexture FontCache::label(const std::string& text, bool bold, int pixelSize,
                                         int wrapWidth, Align align, Color color) {
    if (text.empty() || pixelSize < 1) return {};
    const auto rgba =
        static_cast<std::uint32_t>(color.r << 24 | color.g << 16 | color.b << 8 | color.a);
    LabelKey key{text, bold, pixelSize, wrapWidth, align, rgba};
    if (auto it = labels_.find(key); it != labels_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    TTF_Font* f = font(bold, pixelSize);
    if (!f) return {};
    // Alignment is a state of the font, which labels of the same weight and size share, so it is
    // set before each render.
    TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!surface) return {};
    // Rendered white and multiplied, so a coloured label looks as a white one under the
    // mods does.
    if (color != Color{}) multiplyPixels(*surface, color);
    Label made;
    made.texture.sdl = SDL_CreateTextureFromSurface(renderer_, surface);
    made.texture.width = surface->w;
    made.texture.height = surface->h;
    made.lastUsed = frame_;
    made.counted = CountedBytes(MemoryKind::Fonts, std::int64_t{surface->w} * surface->h * 4);
    const bool argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    if (argb) made.runs = alphaRuns(*surface, {0, 0, surface->w, surface->h});
    SDL_FreeSurface(surface);
    // Nothing is stored on failure, so the next call for this label tries again.
    if (!made.texture.sdl) return {};
    Label& stored = labels_[key] = std::move(made);
    // The pointer is set only after the move, to the runs in the map's own node, which stays put
    // until the label is erased.
    if (argb) stored.texture.runs = &stored.runs;
    return stored.texture;
}

void FontCache::endFrame() {
    ++frame_;
    std::erase_if(labels_, [&](auto& entry) {
        // A label last used in frame 10 survives until the counter reaches 131, where its age of
        // 121 exceeds the limit.
        if (frame_ - entry.second.lastUsed <= kLabelFrames) return false;
        SDL_DestroyTexture(entry.second.texture.sdl);
        return true;
    });
}

// Fonts and face bytes do not depend on the render device and stay, so labels are rendered again
// on demand without reading files.
void FontCache::reload() {
    for (auto& [key, label] : labels_) SDL_DestroyTexture(label.texture.sdl);
    labels_.clear();
}

}  // namespace engine
