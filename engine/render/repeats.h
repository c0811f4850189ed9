#pragma once

#include <cmath>

namespace engine {

/// The first and one-past-last repeat of a span [origin, origin + length) that cover
/// [viewMin, viewMax]; without `repeat` only the span itself (0 to 1).
inline void repeats(float origin, float length, float viewMin, float viewMax, bool repeat,
                    int& first, int& last) {
    if (!repeat) {
        first = 0;
        last = 1;
        return;
    }
    first = static_cast<int>(std::floor((viewMin - origin) / length));
    last = static_cast<int>(std::ceil((viewMax - origin) / length));
}

}  // namespace engine
