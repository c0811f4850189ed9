/*
 * Draws an entity's sprite frame, or a plain box, by working out a rectangle in world units that
 * the view turns into pixels. The magnitude of the world scale gives the size; the sign of its x
 * part chooses mirroring, and a negative y scale does not flip the image.
 */
#include "engine/render/sprite_renderer.h"

#include <cmath>

#include "engine/render/color.h"
#include "engine/render/texture_cache.h"

namespace engine {

SB_REGISTER(SpriteRenderer)
void SpriteRenderer::describe(Reflect<SpriteRenderer>& r) {
    r.field("sprite", &SpriteRenderer::sprite)
        .field("frame", &SpriteRenderer::frame)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size);
}

void SpriteRenderer::draw(RenderContext& context) {
    const Vec3 p = entity().position();
    const Vec3 scale = entity().worldScale();
    const Color tint = fieldColor(color, entity(), "color");
    const auto image = sprite.empty() ? std::nullopt : context.textures->sprite(sprite, frame);
    // Also reached when a named sprite cannot be loaded, so the entity shows as a box.
    if (!image) {
        const float w = size.x * std::fabs(scale.x);
        const float h = size.y * std::fabs(scale.y);
        const SDL_Rect dst =
            context.view.toScreen({p.x - w / 2, p.y - h / 2}, {p.x + w / 2, p.y + h / 2});
        context.textures->fill(tint, &dst);
        return;
    }
    const SpriteFrame& f = *image->frame;
    const Vec2 frameSize = image->sheet->sizeOf(f);
    const float w = frameSize.x * std::fabs(scale.x);
    const float h = frameSize.y * std::fabs(scale.y);
    const bool mirrored = scale.x < 0.0f;
    // Mirroring flips the art around the pivot, so the pivot stays on the position.
    const float pivotX = mirrored ? 1.0f - f.pivot.x : f.pivot.x;
    // With p.x 10, w 4 and a frame pivot of 0.25, min.x is 9; mirrored, the pivot becomes 0.75 and
    // min.x is 7.
    const Vec2 min{p.x - pivotX * w, p.y - f.pivot.y * h};
    const SDL_Rect dst = context.view.toScreen(min, {min.x + w, min.y + h});
    if (!context.view.visible(dst)) return;
    const SDL_Rect src{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    context.textures->copy(*image->sheet->texture, src, dst, tint,
                           mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace engine
