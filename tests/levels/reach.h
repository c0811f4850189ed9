#pragma once

// Whether a level can be walked from its start to its end line within the hero's
// reach (docs/content.md), judged on the solid cells alone: steps up of at most two
// tiles, jumps over at most twelve, three tiles of
// headroom to jump, one tile to crouch through. Hazard cells are never stood on, so a
// level that passes can be won without touching one.

#include <functional>
#include <set>
#include <utility>

namespace levels_test {

/// solid(x, y): the cell whose bottom-left corner is world (x, y) is ground.
using SolidFn = std::function<bool(int, int)>;

struct Reach {
    SolidFn solid;
    std::set<std::pair<int, int>> hazards;  ///< cells (x, y) the hero must not stand in
    int width = 0, height = 0;              ///< map size, cells
    int left = 0;                           ///< west column of the map (it may reach west of 0)
    int bottom = 0;                         ///< lowest row of the map (caves go below 0)

    /// Breadth-first over standing places from (startX, startY); true when one of them
    /// lies at or beyond x = goalX.
    bool reaches(int startX, int startY, int goalX) const;

private:
    bool standable(int x, int y) const;
    bool clear(int x, int y0, int y1) const;  ///< rows y0..y1 of column x are free
};

}  // namespace levels_test
