#pragma once

// Whether a level can be walked from its start to its end line within the hero's
// reach (docs/content.md), judged on the solid cells alone: steps up of at most two
// tiles, jumps over at most twelve, shorter and lower under a roof (the table below),
// one tile to crouch through. Hazard cells are never stood on, so a level that passes
// can be won without touching one.

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace levels_test {

constexpr int kStepUp = 2;  ///< the highest ledge a jump lands on, in tiles
// Well inside a running jump's reach (tests/player/jump_reach_test.cpp measures some
// 27 tiles flat, 13 with the feet above a ledge two tiles up), so the proof holds for
// a jump that does not start at full speed from the very edge.
constexpr int kMaxGap = 12;
constexpr int kOpenAir = 4;  ///< free tiles over the floor from which a roof no longer cuts a jump

/// The widest gap, in tiles, that a jump from a stand crosses while rising `rise` tiles
/// (a drop counts as no rise) with `headroom` free tiles, counted from the floor it starts
/// from, over the gap and where it lands (over the take-off itself for a step up a ledge):
/// 0 when it only reaches the next column (a step up), -1 when it cannot be made. Under a roof
/// three tiles over the floor the hero's head stops the jump early: it flies ten tiles, rises one
/// over five at most and never two (a ledge two up under such a roof is out of reach). With four
/// tiles the hero, crouched under the roof, jumps as in the open. tests/player/jump_reach_test.cpp
/// holds the real hero to this table.
constexpr int maxGap(int rise, int headroom) {
    if (headroom < 3 || rise > kStepUp) return -1;
    //                                 rise 0  1   2
    constexpr int byHeadroom[2][3] = {{10, 5, -1},              // three free tiles
                                      {kMaxGap, kMaxGap, 10}};  // open air
    return byHeadroom[std::min(headroom, kOpenAir) - 3][std::max(rise, 0)];
}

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
    int room(int x, int y) const;             ///< free rows of column x from y up, to kOpenAir
};

}  // namespace levels_test
