#pragma once

#include <vector>

#include "engine/render/color.h"
#include "engine/render/font_cache.h"
#include "engine/ui/ui_tree.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class TextureCache;
class UiPointers;
struct SpriteImage;

/// A canvas rectangle on the screen in whole pixels: its edges rounded, so neighbouring
/// rectangles share their edges.
SDL_Rect screenPixels(const CanvasView& view, const Rect& canvas);

/// Draws laid-out UI elements: on each element its Image (in its Button's look of the
/// moment), then its Text, each element over the ones before it.
class UiPainter {
public:
    UiPainter(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts);

    /// `pointers` gives the pressed looks; may be null (offscreen shots).
    void draw(const std::vector<UiElement>& elements, const CanvasView& view,
              const UiPointers* pointers);
    /// The focus highlight around `focused` (one of `elements`): a glowing outline just
    /// outside its rect, so the button's own look (locked, pressed) stays as it is.
    void drawFocus(const std::vector<UiElement>& elements, const Entity& focused,
                   const CanvasView& view);

private:
    void drawImage(const UiElement& element, const SDL_Rect& dst, float scale,
                   const UiPointers* pointers);
    void drawSliced(const SpriteImage& image, const SDL_Rect& dst, float scale, Color tint);
    void drawText(const UiElement& element, const SDL_Rect& dst, float scale);
    void drawLabel(const FontCache::LabelTexture& label, const SDL_Rect& at);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    FontCache& fonts_;
};

}  // namespace engine
