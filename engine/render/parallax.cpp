/*
 * Draws a background image that moves at its own share of the view's movement, or fills the target
 * with a plain colour when there is no image. layout turns the entity's place, the factor and the
 * view into whole-pixel repeats. draw copies those repeats, and opaqueFromRow reads the same
 * layout to tell which rows at the bottom they hide, so both must keep using it for the answer to
 * match the picture.
 */
#include "engine/render/parallax.h"

#include <algorithm>
#include <cmath>

#include "engine/render/color.h"
#include "engine/render/repeats.h"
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

/// Where the repeats of a layer's image land on the screen, in whole pixels.
struct Parallax::Layout {
    SDL_Rect src;
    int left, bottom, w, h;  ///< repeat (0, 0): left and bottom edges, size
    // Index ranges of the repeats to draw; the last ones are exclusive.
    int firstX, lastX, firstY, lastY;
    // iy counts upwards while screen rows count downwards: with bottom 700 and h 200, row 0 starts
    // at 500 and row 1 at 300.
    SDL_Rect repeat(int ix, int iy) const { return {left + ix * w, bottom - (iy + 1) * h, w, h}; }
};

Parallax::Layout Parallax::layout(const WorldView& view, const SpriteImage& image) const {
    const Vec3 p = entity().position();
    const float viewHeight = view.screenHeight / view.pixelsPerUnit;
    const SpriteFrame& f = *image.frame;
    Vec2 size = image.sheet->sizeOf(f);
    // Factor 1 leaves the image at the entity's place in the world; factor 0 carries it along with
    // the view. With the view at 20, the entity at 0 and a factor of 0.25, the origin is 15, 5
    // units behind the centre.
    Vec2 origin{p.x + view.centre.x * (1.0f - factor.x), p.y + view.centre.y * (1.0f - factor.y)};
    if (fitViewHeight) {
        // The width follows the frame's proportions: a 512 x 256 frame in a view 15 units high
        // becomes 30 x 15. The entity's height and factor.y then have no effect.
        size = {viewHeight * f.rect.w / f.rect.h, viewHeight};
        origin.y = view.centre.y - viewHeight / 2;
    }
    Layout out;
    const float halfWidth = view.viewWidth() / 2;
    repeats(origin.x, size.x, view.centre.x - halfWidth, view.centre.x + halfWidth, repeatX,
            out.firstX, out.lastX);
    repeats(origin.y, size.y, view.centre.y - viewHeight / 2, view.centre.y + viewHeight / 2,
            repeatY && !fitViewHeight, out.firstY, out.lastY);
    // Repeats laid out in whole pixels: all of one size, edge to edge, so no seam shows
    // and every copy enlarges the image by the same factor.
    out.w = std::max(1, static_cast<int>(std::lround(size.x * view.pixelsPerUnit)));
    // A fitted image takes the screen height itself, with no rounding, so it meets both the top
    // and the bottom edge.
    out.h = fitViewHeight ? view.screenHeight
                          : std::max(1, static_cast<int>(std::lround(size.y * view.pixelsPerUnit)));
    const Vec2 corner = view.toScreen(Vec2{origin.x, origin.y});  // bottom-left of repeat 0
    out.left = static_cast<int>(std::lround(corner.x));
    out.bottom = fitViewHeight ? view.screenHeight : static_cast<int>(std::lround(corner.y));
    out.src = {f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    return out;
}

int Parallax::opaqueFromRow(RenderContext& context) {
    const WorldView& view = context.view;
    const Color tint = fieldColor(color, entity(), "color");
    // Only a fitted image is sure to end at the screen's bottom row, and a see-through tint would
    // let what lies below show.
    if (!fitViewHeight || tint.a != 255 || sprite.empty()) return view.screenHeight;
    const auto image = context.textures->sprite(sprite, 0);
    if (!image) return view.screenHeight;
    const Layout l = layout(view, *image);
    if (l.repeat(l.firstX, 0).x > 0 || l.repeat(l.lastX - 1, 0).x + l.w < view.screenWidth)
        return view.screenHeight;  // not edge to edge
    const int rows = context.textures->opaqueBottomRows(*image->sheet->texture, l.src);
    // Whole screen rows only, and one more kept for the stretch's rounding.
    const int covered = static_cast<int>(static_cast<long long>(rows) * l.h / l.src.h) - 1;
    // With 64 opaque rows of 256 and a height of 720, covered is 180 - 1 = 179 and the answer is
    // row 541. With no opaque rows it is -1, and the screen height reports that nothing is hidden.
    return covered > 0 ? view.screenHeight - covered : view.screenHeight;
}

void Parallax::draw(RenderContext& context) {
    const Color tint = fieldColor(color, entity(), "color");
    const auto image = sprite.empty() ? std::nullopt : context.textures->sprite(sprite, 0);
    if (!image) {
        context.textures->fill(tint, nullptr);
        return;
    }
    const Layout l = layout(context.view, *image);
    for (int iy = l.firstY; iy < l.lastY; ++iy)
        for (int ix = l.firstX; ix < l.lastX; ++ix)
            context.textures->copy(*image->sheet->texture, l.src, l.repeat(ix, iy), tint);
}

}  // namespace engine
