/*
 * Flattens one layer of a tile map into a list of tiles, then draws that list each frame. show()
 * must run first: it fills the tile list, the image names the tiles index into, and the layer's
 * opacity. draw() looks the images up as textures, places the tiles from the entity's current
 * position and skips those off screen. The map itself is kept so that its area can be asked for,
 * even when the layer is hidden.
 */
#include "engine/render/tile_layer_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"
#include "engine/render/texture_cache.h"
#include "engine/tiled/tiled_map.h"
#include "engine/world.h"

namespace engine {

SB_REGISTER(TileLayerRenderer)
void TileLayerRenderer::describe(Reflect<TileLayerRenderer>& r) {
    r.field("sortingOrder", &TileLayerRenderer::sortingOrder)
        .field("color", &TileLayerRenderer::color);
}

void TileLayerRenderer::show(std::shared_ptr<const tiled::TiledMap> map, std::size_t layerIndex) {
    map_ = std::move(map);
    images_.clear();
    tiles_.clear();
    // With a bad index the lists stay empty, so nothing is drawn, but map_ is kept and area()
    // still answers.
    if (!map_ || layerIndex >= map_->tileLayers.size()) return;
    const tiled::TileLayer& layer = map_->tileLayers[layerIndex];
    opacity_ = layer.opacity;
    if (const auto* p = tiled::findProperty(layer.properties, "sortingOrder");
        p && p->type == tiled::Property::Type::Int)
        sortingOrder = std::get<std::int32_t>(p->value);
    if (!layer.visible) return;
    map_->forEachTile(layer, [&](const tiled::TileDraw& d) {
        if (!d.image || d.image->empty()) return;
        const std::string image = d.image->string();
        // Each image name is stored once and tiles hold its index: images a, b, a give 0, 1, 0.
        auto it = std::find(images_.begin(), images_.end(), image);
        if (it == images_.end()) it = images_.insert(images_.end(), image);
        tiles_.push_back({d.min, d.size, static_cast<std::uint32_t>(it - images_.begin()),
                          SDL_Rect{d.source.x, d.source.y, d.source.width, d.source.height},
                          d.flags});
    });
}

bool TileLayerRenderer::area(Vec2& min, Vec2& max) const {
    if (!map_) return false;
    const Vec3 p = entity().position();
    const Vec2 cell = map_->cellSize();
    min = {p.x, p.y};
    max = {p.x + map_->width * cell.x, p.y + map_->height * cell.y};
    return true;
}

namespace {
// Tiled flips (diagonal first, then horizontal, then vertical) as SDL's flip-then-turn:
// the diagonal flip is a quarter turn clockwise after a vertical flip, and a flip made
// after that turn is the other axis's flip made before it.
struct Orientation {
    double angle = 0.0;
    int flip = SDL_FLIP_NONE;
};
Orientation orientationOf(std::uint32_t flags) {
    const bool h = flags & tiled::kFlipHorizontal;
    const bool v = flags & tiled::kFlipVertical;
    if (!(flags & tiled::kFlipDiagonal))
        return {0.0, (h ? SDL_FLIP_HORIZONTAL : 0) | (v ? SDL_FLIP_VERTICAL : 0)};
    // Diagonal alone gives a vertical flip and a turn; diagonal with horizontal is the plain
    // quarter turn, as the two flips cancel out.
    return {90.0, (v ? SDL_FLIP_HORIZONTAL : 0) | (!h ? SDL_FLIP_VERTICAL : 0)};
}
}  // namespace

void TileLayerRenderer::draw(RenderContext& context) {
    if (tiles_.empty()) return;
    const Color tint = fieldColor(color, entity(), "color");
    // The clamp keeps the product within a byte: alpha 255 at opacity 0.5 rounds to 128.
    const auto alpha =
        static_cast<std::uint8_t>(std::lround(tint.a * std::clamp(opacity_, 0.0f, 1.0f)));
    std::vector<SDL_Texture*> textures(images_.size(), nullptr);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (const Texture* t = context.textures->texture(images_[i])) {
            textures[i] = t->sdl;
            // The modulation stays on the SDL texture until changed, so it is set again on each
            // draw.
            SDL_SetTextureColorMod(t->sdl, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(t->sdl, alpha);
        }
    }
    const Vec3 p = entity().position();
    for (const Tile& tile : tiles_) {
        SDL_Texture* t = textures[tile.image];
        if (!t) continue;
        const Vec2 min{p.x + tile.min.x, p.y + tile.min.y};
        SDL_Rect dst = context.view.toScreen(min, {min.x + tile.size.x, min.y + tile.size.y});
        if (!context.view.visible(dst)) continue;
        if (!tile.flags) {
            SDL_RenderCopy(context.sdl, t, &tile.source, &dst);
            continue;
        }
        const Orientation o = orientationOf(tile.flags);
        // A 64x32 tile at (100, 50) becomes 32x64 at (116, 34), which covers the first rectangle
        // again once turned.
        if (o.angle != 0.0) {
            // Turned about its centre: the unturned rectangle has the sides swapped.
            dst = {dst.x + (dst.w - dst.h) / 2, dst.y + (dst.h - dst.w) / 2, dst.h, dst.w};
        }
        SDL_RenderCopyEx(context.sdl, t, &tile.source, &dst, o.angle, nullptr,
                         static_cast<SDL_RendererFlip>(o.flip));
    }
}

// A renderer without a map is passed over, and area() writes min and max just when it succeeds.
bool mapArea(World& world, Vec2& min, Vec2& max) {
    for (const auto& e : world.entities()) {
        if (!e->activeInHierarchy() || e->markedForRemoval()) continue;
        for (const auto& c : e->components())
            if (auto* layer = dynamic_cast<TileLayerRenderer*>(c.get());
                layer && layer->area(min, max))
                return true;
    }
    return false;
}

}  // namespace engine
