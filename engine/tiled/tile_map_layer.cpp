/*
 * Exposes the layer's sorting order, visibility and opacity to reflection, and keeps the layer
 * listed in its world from activation to deactivation.
 */
#include "engine/tiled/tile_map_layer.h"

#include "engine/world.h"

namespace engine {

SB_REGISTER(TileMapLayer)
void TileMapLayer::describe(Reflect<TileMapLayer>& r) {
    r.field("sortingOrder", &TileMapLayer::sortingOrder)
        .field("visible", &TileMapLayer::visible)
        .field("opacity", &TileMapLayer::opacity, 0.0, 1.0);
}

void TileMapLayer::onActivate() { world().addMapLayer(*this); }

void TileMapLayer::onDeactivate() { world().removeMapLayer(*this); }

}  // namespace engine
