#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

/// A Tiled map's image layer as Tiled shows it: a picture at its place in the map,
/// repeated across the view on the axes asked for, tinted, and moved by its parallax
/// factors as the view leaves the map's parallax origin. The map builder puts one on
/// a child of the map's entity, named after the layer; places are relative to it.
class MapImageLayer final : public Component, public Drawable {
    SB_COMPONENT(MapImageLayer)
public:
    /// The picture, a content path (empty: nothing to draw).
    std::string image;
    /// Its bottom-left corner (unrepeated, before parallax) and size, world units.
    Vec2 min, size;
    /// Per axis: the share of the view's movement the picture follows (1: with the map).
    Vec2 parallax{1.0f, 1.0f};
    /// Where the view's centre shows the picture at its own place.
    Vec2 parallaxOrigin;
    bool repeatX = false, repeatY = false;
    bool visible = true;
    float opacity = 1.0f;
    std::uint32_t tint = 0xFFFFFFFFu;  ///< 0xAARRGGBB, groups' multiplied in
    std::int32_t sortingOrder = -50;

    int drawOrder() const override { return sortingOrder; }
    void draw(RenderContext& context) override;
};

/// How far a parallax layer stands from its own place (world units) when the view is
/// centred at `viewCentre`: it follows `factor` of the view's way from `origin`.
Vec2 parallaxShift(Vec2 viewCentre, Vec2 origin, Vec2 factor);

}  // namespace engine
