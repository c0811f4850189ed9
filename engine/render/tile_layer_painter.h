#pragma once

#include "engine/render/drawable.h"

namespace engine {

class TileMapLayer;
class World;

/// Draws a tile layer of a Tiled map (engine/tiled/tile_map_layer.h) as Tiled shows it:
/// flip flags, opacity, hidden layers left out. Only the cells in view are drawn.
void drawTileLayer(RenderContext& context, const TileMapLayer& layer);

/// The area of the first map in the world (the first active TileMapLayer in creation
/// order): its width x height cells from the layer entity's position, the map's
/// bottom-left corner. Leaves min and max as they are and returns false without a map.
bool mapArea(const World& world, Vec2& min, Vec2& max);

}  // namespace engine
