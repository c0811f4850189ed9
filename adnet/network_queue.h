#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "adnet/timed_task.h"

namespace adnet {

/// The ad network's tasks where it may not have a thread (a browser page, which would
/// need cross-origin isolation for one): the game serves them from its frame loop, each
/// once it is due, those due at the same moment in the order they were posted. The same
/// promises as NetworkThread, but all on the one thread that uses it.
class NetworkQueue final {
public:
    using Clock = std::chrono::steady_clock;

    /// Queues `task` to run once `delay` has passed.
    void post(Clock::duration delay, std::function<void()> task);
    /// Runs every task that is due, follow-ups due by then included; tasks due later stay
    /// queued. Inside a task it does nothing: the serving under way runs the rest.
    void serveDue();
    /// The same as serveDue: what the thread's drain waits for is done here and now.
    void drain() { serveDue(); }
    /// Drops every task not yet started (test reset).
    void dropWaiting() { tasks_.clear(); }
    /// Whether a task is running (the network's "thread" is the caller's).
    bool isCurrent() const { return serving_; }

private:
    std::vector<TimedTask> tasks_;  // min-heap on (due, seq)
    std::uint64_t nextSeq_ = 0;
    bool serving_ = false;
};

}  // namespace adnet
