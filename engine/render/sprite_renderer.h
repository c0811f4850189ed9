#pragma once

#include <string>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

/// Draws a frame of a sprite sheet with the frame's pivot on its entity's world
/// position, scaled by the world scale and mirrored when the world x scale is negative
/// (the pivot stays put). Without a sprite it draws a box of `size` in `color`.
class SpriteRenderer final : public Component, public Drawable {
    SB_COMPONENT(SpriteRenderer)
public:
    /// Sheet under content/ ("art/hero.png"), or one named frame of it
    /// ("art/props.png#crate"), which then wins over `frame`; empty: a box.
    std::string sprite;
    /// Frame index in the sheet, 0-based, clamped to it (the Animator sets it).
    std::int32_t frame = 0;
    /// Lower draws further back; equal orders draw in creation order.
    std::int32_t sortingOrder = 0;
    /// "#RRGGBB" or "#AARRGGBB": the tint of the sprite, or the box's colour.
    std::string color = "#FFFFFF";
    /// Box size in world units (before the entity's scale), centred on the position.
    Vec2 size{1.0f, 1.0f};

    int drawOrder() const override { return sortingOrder; }
    void draw(RenderContext& context) override;
};

}  // namespace engine
