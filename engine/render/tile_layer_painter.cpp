#include "engine/render/tile_layer_painter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/map_image_layer.h"
#include "engine/render/texture_cache.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/world.h"

namespace engine {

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
    return {90.0, (v ? SDL_FLIP_HORIZONTAL : 0) | (!h ? SDL_FLIP_VERTICAL : 0)};
}
// What an animated cell shows `ms` into its animation: the frame's own tile and size.
tiled::TileDraw animatedFrame(const tiled::TiledMap& map, const tiled::TileLayer& layer,
                              const tiled::TileDraw& cell, double ms) {
    const tiled::TileInfo* animation = map.animationOf(cell.animated);
    return map.drawOf(layer, cell.cx, cell.cy, animation->frameAt(ms) | cell.flags);
}

// Under the map's bottom row: deep ground, darker than any world's tiles.
constexpr Color kBelowMap{26, 20, 18, 255};
}  // namespace

void drawTileLayer(RenderContext& context, const TileMapLayer& layer) {
    if (!layer.visible || layer.cells.empty()) return;
    const Color tint = layerTint(layer.tint, layer.opacity);
    const std::uint8_t alpha = tint.a;
    // A map has a few tileset images; their paths live as long as the map.
    std::vector<std::pair<const std::filesystem::path*, const Texture*>> textures;
    auto textureOf = [&](const std::filesystem::path* image) -> const Texture* {
        for (const auto& [path, t] : textures)
            if (path == image) return t;
        const Texture* t = image->empty() ? nullptr : context.textures->texture(image->string());
        textures.emplace_back(image, t);
        return t;
    };
    const Vec3 at = layer.entity().position();
    const Vec2 shift = parallaxShift(context.view.centre,
                                     {at.x + layer.parallaxOrigin.x, at.y + layer.parallaxOrigin.y},
                                     layer.parallax);
    const Vec2 p{at.x + shift.x, at.y + shift.y};
    const double animationMs = (layer.world().gameTime() - layer.clockStart) * 1000.0;
    Vec2 areaMin, areaMax;
    layer.map->area(areaMin, areaMax);
    const float viewBottom =
        context.view.centre.y - context.view.screenHeight * 0.5f / context.view.pixelsPerUnit;
    tiled::TileDraw frame;
    for (const tiled::TileDraw& still : layer.cells) {
        if (!still.image) continue;
        if (still.animated) frame = animatedFrame(*layer.map, layer.layer(), still, animationMs);
        const tiled::TileDraw& cell = still.animated ? frame : still;
        const Vec2 min{p.x + cell.min.x, p.y + cell.min.y};
        // A view that reaches below the map (room for the controls) sees the bottom row's
        // ground go on down in the dark, and pits stay open.
        if (cell.min.y <= areaMin.y + 1e-3f && viewBottom < min.y) {
            const SDL_Rect below = context.view.toScreen({min.x, viewBottom - 1.0f},
                                                         {min.x + layer.cellSize().x, min.y});
            if (context.view.visible(below))
                context.textures->fill({kBelowMap.r, kBelowMap.g, kBelowMap.b, alpha}, &below);
        }
        SDL_Rect dst = context.view.toScreen(min, {min.x + cell.size.x, min.y + cell.size.y});
        if (!context.view.visible(dst)) continue;
        const Texture* t = textureOf(cell.image);
        if (!t) continue;
        const SDL_Rect src{cell.source.x, cell.source.y, cell.source.width, cell.source.height};
        const Orientation o = orientationOf(cell.flags);
        if (o.angle != 0.0) {
            // Turned about its centre: the unturned rectangle has the sides swapped.
            dst = {dst.x + (dst.w - dst.h) / 2, dst.y + (dst.h - dst.w) / 2, dst.h, dst.w};
        }
        context.textures->copy(*t, src, dst, tint, o.flip, o.angle);
    }
}

bool mapArea(const World& world, Vec2& min, Vec2& max) {
    for (const TileMapLayer* layer : world.mapLayers()) {
        const Entity& e = layer->entity();
        if (!layer->map || e.markedForRemoval()) continue;
        const Vec3 p = e.position();
        layer->map->area(min, max);
        min = {p.x + min.x, p.y + min.y};
        max = {p.x + max.x, p.y + max.y};
        return true;
    }
    return false;
}

}  // namespace engine
