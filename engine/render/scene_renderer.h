#pragma once

#include "engine/render/font_cache.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_painter.h"
#include "engine/render/world_view.h"

namespace engine {

class World;
class Camera2D;
class UiPointers;

/// Draws a World with an SDL renderer: the clear colour, the world-space drawables
/// (sprites, tile layers, parallax layers) by sorting order then creation order, the
/// collider outlines while RenderSettings::showColliders, then the UI canvases on top.
/// Owns the renderer's texture and font caches.
class SceneRenderer {
public:
    /// `content`: where sprite paths and fonts are read, the content of the worlds it
    /// draws (World::sharedContent()).
    SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content);

    struct UiState {
        const UiPointers* pointers = nullptr;  ///< pressed looks; null: none pressed
        bool overlayHidden = false;            ///< a game controller is in use
    };
    /// One frame (no present). The first active Camera2D sets the view.
    void draw(World& world, const UiState& ui);
    void draw(World& world) { draw(world, UiState{}); }

    /// After SDL_RENDER_DEVICE_RESET / SDL_RENDER_TARGETS_RESET: textures load again.
    void deviceReset();

    FontCache& fonts() { return fonts_; }

private:
    void drawWorld(World& world);
    /// Why the last load failed, on a dark band over the top of the screen.
    void drawLoadFault(const World& world);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    FontCache fonts_;
    UiPainter painter_;
    WorldView view_;
    int reloadsSeen_ = 0;  ///< World::sceneReloads when the images were last read
};

/// The first active camera in creation order, or nullptr.
Camera2D* activeCamera(World& world);

}  // namespace engine
