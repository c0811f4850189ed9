#pragma once

#include <string>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

/// Draws a frame of a sprite sheet at its entity's world position (the sheet's pivot
/// there), mirrored when the entity's world x scale is negative and scaled by the
/// world scale. Without a sprite it draws a placeholder box of `size` in `color`.
class SpriteRenderer final : public Component, public Drawable {
    SB_COMPONENT(SpriteRenderer)
public:
    /// PNG under content/ with its JSON sidecar ("art/hero.png"); empty: a box.
    std::string sprite;
    /// Frame of the sheet, 0-based (the Animator sets it).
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
