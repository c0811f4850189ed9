#include "engine/render/parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"
#include "engine/render/texture_cache.h"

namespace engine {

SB_REGISTER(Parallax)
void Parallax::describe(Reflect<Parallax>& r) {
    r.field("sprite", &Parallax::sprite)
        .field("color", &Parallax::color)
        .field("factor", &Parallax::factor)
        .field("repeatX", &Parallax::repeatX)
        .field("repeatY", &Parallax::repeatY)
        .field("fitViewHeight", &Parallax::fitViewHeight)
        .field("sortingOrder", &Parallax::sortingOrder);
}

namespace {
/// The first and one-past-last repeat of a span [origin, origin + length) that cover
/// [viewMin, viewMax].
void repeats(float origin, float length, float viewMin, float viewMax, bool repeat, int& first,
             int& last) {
    if (!repeat) {
        first = 0;
        last = 1;
        return;
    }
    first = static_cast<int>(std::floor((viewMin - origin) / length));
    last = static_cast<int>(std::ceil((viewMax - origin) / length));
}
}  // namespace

void Parallax::draw(RenderContext& context) {
    const WorldView& view = context.view;
    const Color tint = fieldColor(color, entity(), "color");
    const auto image = sprite.empty() ? std::nullopt : context.textures->sprite(sprite, 0);
    if (!image) {
        context.textures->fill(tint, nullptr);
        return;
    }
    const Vec3 p = entity().position();
    const float viewHeight = view.screenHeight / view.pixelsPerUnit;
    const SpriteFrame& f = *image->frame;
    Vec2 size = image->sheet->sizeOf(f);
    Vec2 origin{p.x + view.centre.x * (1.0f - factor.x), p.y + view.centre.y * (1.0f - factor.y)};
    if (fitViewHeight) {
        size = {viewHeight * f.rect.w / f.rect.h, viewHeight};
        origin.y = view.centre.y - viewHeight / 2;
    }
    const float halfWidth = view.viewWidth() / 2;
    int firstX, lastX, firstY, lastY;
    repeats(origin.x, size.x, view.centre.x - halfWidth, view.centre.x + halfWidth, repeatX, firstX,
            lastX);
    repeats(origin.y, size.y, view.centre.y - viewHeight / 2, view.centre.y + viewHeight / 2,
            repeatY && !fitViewHeight, firstY, lastY);
    // Repeats laid out in whole pixels: all of one size, edge to edge, so no seam shows
    // and every copy enlarges the image by the same factor.
    const int w = std::max(1, static_cast<int>(std::lround(size.x * view.pixelsPerUnit)));
    const int h = fitViewHeight
                      ? view.screenHeight
                      : std::max(1, static_cast<int>(std::lround(size.y * view.pixelsPerUnit)));
    const Vec2 corner = view.toScreen(Vec2{origin.x, origin.y});  // bottom-left of repeat 0
    const int left = static_cast<int>(std::lround(corner.x));
    const int bottom = fitViewHeight ? view.screenHeight : static_cast<int>(std::lround(corner.y));
    const SDL_Rect src{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    for (int iy = firstY; iy < lastY; ++iy)
        for (int ix = firstX; ix < lastX; ++ix)
            context.textures->copy(*image->sheet->texture, src,
                                   {left + ix * w, bottom - (iy + 1) * h, w, h}, tint);
}

}  // namespace engine
