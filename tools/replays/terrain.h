#pragma once

// The solid tiles of a level, as the bot plans on them and as the enemy-in-ground
// measure reads them: every tile layer of the map that makes ground, in world cells.

#include <vector>

#include "engine/math.h"
#include "engine/tiled/tiled_ground.h"

namespace engine {
class World;
}

namespace replays {

class Terrain {
public:
    /// The tile layers under the live scene's "Map"; none when it has no map.
    explicit Terrain(const engine::World& world);

    /// The cell whose bottom-left corner is world (x, y) is solid.
    bool solid(int x, int y) const;
    /// Some solid cell overlaps the open box (min, max).
    bool overlaps(engine::Vec2 min, engine::Vec2 max) const;

    /// The world cells that hold solid tiles lie within these (inclusive); all 0 for none.
    struct Bounds {
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
    };
    Bounds bounds() const;

private:
    struct Layer {
        engine::Vec2 origin;  ///< world position of cell (0, 0)
        engine::tiled::SolidGrid grid;
    };
    std::vector<Layer> layers_;
};

}  // namespace replays
