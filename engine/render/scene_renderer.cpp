/*
 * Turns a World into one frame: drawWorld takes the view from the first active camera, sorts
 * drawables and tile layers into one list and draws it back to front, and draw then lays the UI,
 * the focus mark and a load fault on top. drawWorld has to run before those, because it fills
 * view_, whose screen size sets the canvas and the fault's text size. A change in the world's
 * reload count empties the texture cache before anything is drawn.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/physics/physics2d.h"
#include "engine/render/camera2d.h"
#include "engine/render/collider_outlines.h"
#include "engine/render/color.h"
#include "engine/render/drawable.h"
#include "engine/render/render_settings.h"
#include "engine/render/tile_layer_painter.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/ui/ui_pointers.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace engine {

namespace {
// Shared by the camera choice and the item list, so an entity marked for removal neither sets the
// view nor appears in it.
bool drawn(const Entity& e) { return !e.markedForRemoval() && e.activeInHierarchy(); }
}  // namespace

Camera2D* activeCamera(World& world) {
    for (const auto& e : world.entities())
        if (auto* camera = e->get<Camera2D>(); camera && drawn(*e)) return camera;
    return nullptr;
}

// Members initialise in the header's order: textures_ takes its copy of content before fonts_
// moves it away, and painter_ receives two caches already built. Reordering the fields would break
// this.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::shared_ptr<const ContentFiles> content)
    : renderer_(renderer),
      textures_(renderer, content),
      fonts_(renderer, std::move(content)),
      painter_(renderer, textures_, fonts_) {}

void SceneRenderer::deviceReset() {
    textures_.reload();
    fonts_.reload();
}

void SceneRenderer::draw(World& world, const UiState& ui) {
    // A reloaded scene may stand on repainted images.
    if (world.sceneReloads() != reloadsSeen_) {
        // Remembering the count makes this happen once per reload; otherwise each frame would read
        // its images again.
        reloadsSeen_ = world.sceneReloads();
        textures_.reload();
    }
    SDL_RenderSetViewport(renderer_, nullptr);
    drawWorld(world);
    const CanvasView canvas(static_cast<float>(view_.screenWidth),
                            static_cast<float>(view_.screenHeight));
    // One list serves both the painting and the search for the focused element, so the mark can't
    // land on something this frame left out.
    const auto elements = collectUi(world, canvas, ui.overlayHidden);
    painter_.draw(elements, canvas, ui.pointers);
    if (const Entity* focused = world.uiFocus().highlighted(elements))
        painter_.drawFocus(elements, *focused, canvas);
    drawLoadFault(world);
    fonts_.endFrame();
}

void SceneRenderer::drawLoadFault(const World& world) {
    if (world.loadFault().empty()) return;
    // Sizes follow the screen with a floor for small windows: 1080 rows give a margin of 18 and
    // text of 27 pixels, 200 rows give 4 and 10 instead of 3 and 5.
    const int margin = std::max(4, view_.screenHeight / 60);
    const int pixelSize = std::max(10, view_.screenHeight / 40);
    const auto label =
        fonts_.label(world.loadFault(), false, pixelSize, view_.screenWidth - 2 * margin,
                     FontCache::Align::Left, Color{255, 220, 200, 255});
    if (!label.sdl) return;
    // The band grows with the label, so a message wrapped over several lines still has the margin
    // above and below it.
    const SDL_Rect band{0, 0, view_.screenWidth, label.height + 2 * margin};
    textures_.fill(Color{20, 0, 0, 210}, &band);
    const SDL_Rect at{margin, margin, label.width, label.height};
    SDL_RenderCopy(renderer_, label.sdl, nullptr, &at);
}

void SceneRenderer::drawWorld(World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A size of 0, as after a failed query, becomes 1 to keep the aspect division below defined.
    view_.screenWidth = std::max(1, w);
    view_.screenHeight = std::max(1, h);
    const float aspect = static_cast<float>(view_.screenWidth) / view_.screenHeight;

    // Moving bodies are drawn between their last two steps, the camera with them.
    const Physics2D::DrawnPoses poses(world.physics(), world.stepFraction());
    Color clear{30, 40, 56, 255};
    Camera2D* camera = activeCamera(world);
    if (camera) {
        camera->setAspect(aspect);
        view_.centre = camera->viewCentre(aspect);
        // For example, 1080 rows showing a viewHeight of 10 units make 108 pixels per unit.
        view_.pixelsPerUnit = view_.screenHeight / camera->viewHeight;
        clear = fieldColor(camera->backgroundColor, camera->entity(), "backgroundColor");
    } else {
        view_.centre = {};
        view_.pixelsPerUnit = view_.screenHeight / Camera2D::kDefaultViewHeight;
    }

    // Creation order first, then a stable sort by sorting order.
    struct Item {
        int order;
        // Just one of the two pointers is set, and the draw loop branches on drawable.
        Drawable* drawable;
        const TileMapLayer* tiles;
    };
    std::vector<Item> items;
    for (const auto& e : world.entities()) {
        if (!drawn(*e)) continue;
        for (const auto& c : e->components()) {
            if (auto* d = dynamic_cast<Drawable*>(c.get()))
                items.push_back({d->drawOrder(), d, nullptr});
            else if (auto* t = dynamic_cast<const TileMapLayer*>(c.get()))
                items.push_back({t->sortingOrder, nullptr, t});
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    RenderContext context{renderer_, &textures_, view_, &fonts_};
    // What a later layer covers edge to edge (a backdrop's opaque ground) is not drawn
    // under it: each item is clipped above the highest row covered after it.
    std::vector<int> hiddenFrom(items.size() + 1, view_.screenHeight);
    // Walks from the front item to the back one, keeping the highest covered row so far. With 1080
    // rows and a sky, a backdrop opaque from row 700 and a sprite covering nothing, hiddenFrom
    // becomes {700, 700, 1080, 1080}: the sky stops above row 700 while the backdrop draws whole.
    for (std::size_t i = items.size(); i-- > 0;)
        hiddenFrom[i] = std::min(hiddenFrom[i + 1], items[i].drawable
                                                        ? items[i].drawable->opaqueFromRow(context)
                                                        : view_.screenHeight);
    // Covered rows aren't cleared either, so a drawable must fill every row it reports from
    // opaqueFromRow on, or the old picture shows there.
    const SDL_Rect clearArea{0, 0, view_.screenWidth, hiddenFrom[0]};
    textures_.fill({clear.r, clear.g, clear.b, 255}, &clearArea);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index i + 1 counts just the later items; with i, a backdrop would clip away its own
        // opaque part.
        const SDL_Rect above{0, 0, view_.screenWidth, hiddenFrom[i + 1]};
        SDL_RenderSetClipRect(renderer_, hiddenFrom[i + 1] < view_.screenHeight ? &above : nullptr);
        if (items[i].drawable)
            items[i].drawable->draw(context);
        else
            drawTileLayer(context, *items[i].tiles);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (RenderSettings::showColliders) ColliderOutlines::draw(renderer_, view_, world.physics());
}

}  // namespace engine
