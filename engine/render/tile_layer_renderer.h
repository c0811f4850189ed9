#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/render/drawable.h"

namespace engine {

namespace tiled {
struct TiledMap;
}

/// Draws one tile layer of a Tiled map with the map's bottom-left corner on its
/// entity's position (flip flags, layer offset, opacity and visibility as Tiled shows
/// them). The level builder adds one per tile layer, in the map's layer order, so
/// layers of equal sorting order stack as in Tiled. Only the tiles in view are drawn.
class TileLayerRenderer final : public Component, public Drawable {
    SB_COMPONENT(TileLayerRenderer)
public:
    /// Lower draws further back. show() takes the layer's int property "sortingOrder"
    /// when it has one (a foreground layer over the hero: 10).
    std::int32_t sortingOrder = -10;
    /// "#RRGGBB" or "#AARRGGBB": a tint over the tiles.
    std::string color = "#FFFFFF";

    /// The layer to draw: `layerIndex` into map->tileLayers. The map is shared, so
    /// every layer of one map holds the same copy.
    void show(std::shared_ptr<const tiled::TiledMap> map, std::size_t layerIndex);
    /// The map's nominal area in world units (width x height cells from the entity's
    /// position); false without a map.
    bool area(Vec2& min, Vec2& max) const;

    int drawOrder() const override { return sortingOrder; }
    void draw(RenderContext& context) override;

private:
    struct Tile {
        Vec2 min, size;  ///< relative to the entity, units
        std::uint32_t image;
        SDL_Rect source;
        std::uint32_t flags;
    };
    std::shared_ptr<const tiled::TiledMap> map_;
    std::vector<std::string> images_;
    std::vector<Tile> tiles_;
    float opacity_ = 1.0f;
};

/// The area of the first map drawn in the world (an active TileLayerRenderer in
/// creation order); leaves min and max as they are and returns false when none is.
bool mapArea(World& world, Vec2& min, Vec2& max);

}  // namespace engine
