#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect.h"
#include "engine/tiled/tiled_map.h"

namespace engine {

/// What a renderer needs to draw one tile layer of a Tiled map. The map builder puts
/// one on an entity per tile layer (a child of the map's entity "Map", named after the
/// layer); the entity sits at the map's origin, so a cell's world rectangle is the
/// entity's position plus `TileDraw::min`, `TileDraw::size` wide and high.
///
/// Only data: drawing is the renderer's concern. The map is shared by all layers of
/// one build and lives as long as any of them.
class TileMapLayer final : public Component {
    SB_COMPONENT(TileMapLayer)
public:
    /// The whole map: tilesets (absolute image paths, tile sizes in pixels), every layer.
    std::shared_ptr<const tiled::TiledMap> map;
    /// This layer's index in map->tileLayers.
    std::size_t layerIndex = 0;
    /// The non-empty cells in drawing order (rows top to bottom, chunk by chunk): world
    /// rectangle relative to the entity, image, source rectangle in pixels and flip
    /// flags (tiled::kFlipHorizontal | kFlipVertical | kFlipDiagonal).
    std::vector<tiled::TileDraw> cells;
    /// Tile layers draw among the other drawables by this: -50 + the layer's place in
    /// the map (bottom layer first), or the layer's int property "sortingOrder".
    std::int32_t sortingOrder = -50;
    /// Hidden layers (Tiled's eye, its own or a group's) are not drawn; they still collide.
    bool visible = true;
    /// 0..1, multiplied through the layer's groups.
    float opacity = 1.0f;
    /// Tiled's tint colour (0xAARRGGBB, groups' multiplied in) that every tile is
    /// multiplied by; white draws the tiles as they are.
    std::uint32_t tint = 0xFFFFFFFFu;
    /// Per axis: the share of the view's movement the layer follows (1: with the world;
    /// its colliders never move), from the map's parallax origin (relative to the entity).
    Vec2 parallax{1.0f, 1.0f};
    Vec2 parallaxOrigin;
    /// The game time (World::gameTime) the map's tile animations count from.
    double clockStart = 0.0;

    /// The layer itself; needs `map`.
    const tiled::TileLayer& layer() const { return map->tileLayers[layerIndex]; }
    /// Size of one map cell in world units (1 x 1 in our levels).
    Vec2 cellSize() const { return map->cellSize(); }

    void onActivate() override;
    void onDeactivate() override;
};

/// The fields a map's drawn layers show to scene files and the console alike.
template <class Layer>
void describeMapLayer(Reflect<Layer>& r) {
    r.field("sortingOrder", &Layer::sortingOrder)
        .field("visible", &Layer::visible)
        .field("opacity", &Layer::opacity, 0.0, 1.0);
}

/// Bytes of the map buffers of a world's active tile layers: their cells to draw and,
/// once per map, the cells of every layer of it.
std::int64_t mapBufferBytes(const World& world);

}  // namespace engine
