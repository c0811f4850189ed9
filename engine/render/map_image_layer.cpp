/*
 * Draws a map's picture at its parallax place, repeated where asked. The corner is shifted in
 * world units first, then repeats sets the range of copies on each axis, and each copy that is
 * visible in the view is drawn with the layer's tint.
 */
#include "engine/render/map_image_layer.h"

#include "engine/render/color.h"
#include "engine/render/repeats.h"
#include "engine/render/texture_cache.h"
#include "engine/tiled/tile_map_layer.h"

namespace engine {

SB_REGISTER(MapImageLayer)
void MapImageLayer::describe(Reflect<MapImageLayer>& r) { describeMapLayer(r); }

// With the view 10 units from the origin, a factor of 0.25 shifts the layer by 7.5, so it slides
// only 2.5 units across the screen. Factor 1 gives no shift, and factor 0 keeps the layer fixed on
// the screen.
Vec2 parallaxShift(Vec2 viewCentre, Vec2 origin, Vec2 factor) {
    return {(viewCentre.x - origin.x) * (1.0f - factor.x),
            (viewCentre.y - origin.y) * (1.0f - factor.y)};
}

void MapImageLayer::draw(RenderContext& context) {
    if (!visible || image.empty() || size.x <= 0.0f || size.y <= 0.0f) return;
    const Texture* texture = context.textures->texture(image);
    if (!texture) return;
    const WorldView& view = context.view;
    const Vec3 p = entity().position();
    const Vec2 shift =
        parallaxShift(view.centre, {p.x + parallaxOrigin.x, p.y + parallaxOrigin.y}, parallax);
    const Vec2 corner{p.x + min.x + shift.x, p.y + min.y + shift.y};
    const float halfWidth = view.viewWidth() / 2,
                halfHeight = view.screenHeight * 0.5f / view.pixelsPerUnit;
    // The last index is exclusive: 0 to 1 is the single unrepeated copy.
    int firstX = 0, lastX = 1, firstY = 0, lastY = 1;
    repeats(corner.x, size.x, view.centre.x - halfWidth, view.centre.x + halfWidth, repeatX, firstX,
            lastX);
    repeats(corner.y, size.y, view.centre.y - halfHeight, view.centre.y + halfHeight, repeatY,
            firstY, lastY);
    const Color colour = layerTint(tint, opacity);
    const SDL_Rect src{0, 0, texture->width, texture->height};
    for (int iy = firstY; iy < lastY; ++iy)
        for (int ix = firstX; ix < lastX; ++ix) {
            const Vec2 at{corner.x + ix * size.x, corner.y + iy * size.y};
            const SDL_Rect dst = view.toScreen(at, {at.x + size.x, at.y + size.y});
            if (view.visible(dst)) context.textures->copy(*texture, src, dst, colour);
        }
}

}  // namespace engine
