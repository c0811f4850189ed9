/*
 * Puts each tile layer component on its world's list of map layers while it is active, and sums
 * the memory that the listed layers' cell buffers reserve.
 */
#include "engine/tiled/tile_map_layer.h"

#include <set>

#include "engine/world.h"

namespace engine {

SB_REGISTER(TileMapLayer)
void TileMapLayer::describe(Reflect<TileMapLayer>& r) { describeMapLayer(r); }

void TileMapLayer::onActivate() { world().addMapLayer(*this); }

void TileMapLayer::onDeactivate() { world().removeMapLayer(*this); }

std::int64_t mapBufferBytes(const World& world) {
    std::int64_t bytes = 0;
    std::set<const tiled::TiledMap*> maps;
    for (const TileMapLayer* layer : world.mapLayers()) {
        bytes += static_cast<std::int64_t>(layer->cells.capacity() * sizeof(tiled::TileDraw));
        // Layers of one build share their map, so the set lets just the first of them add the
        // map's chunks.
        if (!layer->map || !maps.insert(layer->map.get()).second) continue;
        for (const tiled::TileLayer& tiles : layer->map->tileLayers)
            for (const tiled::TileChunk& chunk : tiles.chunks)
                bytes += static_cast<std::int64_t>(chunk.cells.capacity() * sizeof(std::uint32_t));
    }
    return bytes;
}

}  // namespace engine
