#include "levels/reach.h"

#include <deque>

namespace levels_test {

namespace {
constexpr int kMaxDrop = 60;  // a fall hurts nothing: only the boundary at y = -50 ends it
}  // namespace

bool Reach::clear(int x, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
        if (solid(x, y)) return false;
    return true;
}

int Reach::room(int x, int y) const {
    int free = 0;
    while (free < kOpenAir && !solid(x, y + free)) ++free;
    return free;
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
        const int overStart = room(x, y);
        for (int dir : {-1, 1}) {
            const int next = x + dir;
            // Walk on, crouched if need be, or step down.
            if (!solid(next, y)) {
                for (int d = 0; d <= kMaxDrop && !solid(next, y - d); ++d)
                    if (solid(next, y - d - 1)) {
                        visit(next, y - d);
                        break;
                    }
            } else {
                // Step up onto a ledge of at most two tiles, with room for the head on the way.
                for (int up = 1; up <= kStepUp; ++up)
                    if (!solid(next, y + up) && clear(next, y + up, y + up + 1)) {
                        if (maxGap(up, std::min(overStart, up + room(next, y + up))) >= 0)
                            visit(next, y + up);
                        break;
                    }
            }
            // Jump a gap: the lowest roof over the gap and the landing cuts it short (one
            // over the take-off alone is behind the head before it comes up to it).
            if (overStart < 3) continue;
            int headroom = kOpenAir;
            for (int gap = 1; gap <= kMaxGap; ++gap) {
                const int over = x + dir * gap;
                headroom = std::min(headroom, room(over, y));
                if (maxGap(0, headroom) < gap) break;
                const int land = over + dir;
                for (int rise = -kMaxDrop; rise <= kStepUp; ++rise) {
                    if (!clear(land, y + rise, y + std::max(rise, 0) + 1)) continue;
                    const int landing = rise > 0 ? rise + room(land, y + rise) : room(land, y);
                    if (gap <= maxGap(rise, std::min(headroom, landing))) visit(land, y + rise);
                }
            }
        }
    }
    return false;
}

}  // namespace levels_test
