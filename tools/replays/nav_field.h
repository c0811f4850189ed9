#pragma once

// How far the end line is from each cell of a level, along the free cells: the bot's
// sense of progress. Climbing counts only where ground lies within a jump below, so
// the way never runs up through open sky over a wall; falls and level walks are free.
// Hazard cells cost extra, so that going over them looks shorter than going through.

#include <limits>
#include <vector>

#include "replays/terrain.h"

namespace engine {
class World;
}

namespace replays {

class NavField {
public:
    static constexpr float kUnreachable = std::numeric_limits<float>::infinity();

    /// Over the solid cells' bounds (and a jump's height above them) of the live scene.
    NavField(const engine::World& world, const Terrain& terrain, float endLine);

    /// Distance in cells from the cell holding world point (x, y) to the end line.
    float distance(float x, float y) const;
    /// Cells from (x, y) down to the first solid one; large when there is none.
    int dropBelow(int x, int y) const;

private:
    int index(int x, int y) const { return (y - minY_) * width_ + (x - minX_); }
    bool inside(int x, int y) const {
        return x >= minX_ && y >= minY_ && x < minX_ + width_ && y < minY_ + height_;
    }

    int minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    std::vector<bool> solid_, hazard_;
    std::vector<int> drop_;
    std::vector<float> distance_;
};

}  // namespace replays
