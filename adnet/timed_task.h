#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace adnet {

/// A task of the ad network waiting for its time (NetworkThread, NetworkQueue).
struct TimedTask {
    std::chrono::steady_clock::time_point due;
    std::uint64_t seq;  ///< post order, for tasks due at the same moment
    std::function<void()> run;

    /// The order of a min-heap: the task that runs later compares greater.
    static bool later(const TimedTask& a, const TimedTask& b) {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};

}  // namespace adnet
