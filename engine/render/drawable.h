#pragma once

#include "engine/render/world_view.h"

namespace engine {

class FontCache;
class TextureCache;

/// What a world-space drawable gets to draw itself with.
struct RenderContext {
    SDL_Renderer* sdl = nullptr;
    TextureCache* textures = nullptr;
    WorldView view;
    FontCache* fonts = nullptr;  ///< for text in the world (signs)
};

/// A component drawn in world space (sprites, tile layers, parallax layers). Drawables
/// are drawn by sorting order, then creation order (scene file order).
class Drawable {
public:
    virtual ~Drawable() = default;
    /// Lower draws first (further back).
    virtual int drawOrder() const = 0;
    virtual void draw(RenderContext& context) = 0;
    /// The screen row from which down this draws opaque pixels across the whole view
    /// (what lies under them need not be drawn); the screen's height: none.
    virtual int opaqueFromRow(RenderContext& context) { return context.view.screenHeight; }
};

}  // namespace engine
