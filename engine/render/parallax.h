#pragma once

#include <string>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

struct SpriteImage;

/// A background layer that scrolls at a fraction of the camera's movement: `factor`
/// 0 keeps it fixed on the screen (far away, the sky), 1 moves it with the world. The
/// image's bottom-left corner sits at the entity's position (shifted by the camera's
/// centre times 1 - factor), and it repeats across the view on the axes asked for.
class Parallax final : public Component, public Drawable {
    SB_COMPONENT(Parallax)
public:
    /// Sheet under content/ (its sidecar gives pixelsPerUnit) or a named frame of one
    /// ("art/bg.png#far"); empty: a colour fill over the whole view.
    std::string sprite;
    /// "#RRGGBB" or "#AARRGGBB": the image's tint, or the fill colour.
    std::string color = "#FFFFFF";
    /// Per axis, 0..1: how much of the camera's movement the layer follows.
    Vec2 factor{0.5f, 0.5f};
    bool repeatX = true;
    bool repeatY = false;
    /// Scale the image to the view's height and cover it from bottom to top.
    bool fitViewHeight = false;
    std::int32_t sortingOrder = -100;

    int drawOrder() const override { return sortingOrder; }
    void draw(RenderContext& context) override;
    /// A layer fitted to the view's height and repeated across it covers the rows of its
    /// opaque bottom.
    int opaqueFromRow(RenderContext& context) override;

private:
    struct Layout;
    Layout layout(const WorldView& view, const SpriteImage& image) const;
};

}  // namespace engine
