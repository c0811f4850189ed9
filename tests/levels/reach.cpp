#include "levels/reach.h"

#include <deque>

namespace levels_test {

namespace {
constexpr int kStepUp = 2;
// Well inside a running jump's reach (tests/player/jump_reach_test.cpp measures some
// 27 tiles flat, 13 with the feet above a ledge two tiles up), so the proof holds for
// a jump that does not start at full speed from the very edge.
constexpr int kMaxGap = 12;
constexpr int kJumpHeadroom = 3;
constexpr int kMaxDrop = 60;  // a fall hurts nothing: only the boundary at y = -50 ends it

int maxRise(int gap) { return gap <= 10 ? 2 : 1; }
}  // namespace

bool Reach::clear(int x, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
        if (solid(x, y)) return false;
    return true;
}

bool Reach::standable(int x, int y) const {
    return x > left && x < left + width - 1 && y > bottom && y < height && solid(x, y - 1) &&
           !solid(x, y) && !hazards.count({x, y});
}

bool Reach::reaches(int startX, int startY, int goalX) const {
    std::set<std::pair<int, int>> seen{{startX, startY}};
    std::deque<std::pair<int, int>> open{{startX, startY}};
    auto visit = [&](int x, int y) {
        if (standable(x, y) && seen.insert({x, y}).second) open.emplace_back(x, y);
    };
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        if (x >= goalX) return true;
        const bool canJump = clear(x, y, y + kJumpHeadroom - 1);
        for (int dir : {-1, 1}) {
            const int next = x + dir;
            // Walk on, crouched if need be, or step down.
            if (!solid(next, y)) {
                for (int d = 0; d <= kMaxDrop && !solid(next, y - d); ++d)
                    if (solid(next, y - d - 1)) {
                        visit(next, y - d);
                        break;
                    }
            } else if (canJump) {
                // Step up onto a ledge of at most two tiles.
                for (int up = 1; up <= kStepUp; ++up)
                    if (!solid(next, y + up) && clear(next, y + up, y + up + 1)) {
                        visit(next, y + up);
                        break;
                    }
            }
            if (!canJump) continue;
            // Jump a gap: the air over it must be free up to the jump's height.
            for (int gap = 1; gap <= kMaxGap; ++gap) {
                const int over = x + dir * gap;
                if (!clear(over, y, y + kJumpHeadroom - 1)) break;
                const int land = over + dir;
                for (int rise = -kMaxDrop; rise <= maxRise(gap); ++rise)
                    if (clear(land, y + rise, y + std::max(rise, 0) + 1)) visit(land, y + rise);
            }
        }
    }
    return false;
}

}  // namespace levels_test
