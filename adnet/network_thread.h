#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "adnet/timed_task.h"

namespace adnet {

/// The ad network's own thread: runs posted tasks one at a time, each when it is due,
/// those due at the same moment in the order they were posted. Events reach the game's
/// handlers from here, never from the caller's thread.
class NetworkThread final {
public:
    using Clock = std::chrono::steady_clock;

    NetworkThread();
    /// Stops the thread; tasks not yet run are dropped.
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    /// Runs `task` on the network thread once `delay` has passed. Any thread.
    void post(Clock::duration delay, std::function<void()> task);
    /// Blocks until no task is running and none is due, follow-ups posted by the tasks
    /// included. Tasks due later stay queued. Never call it on the network thread.
    void drain();
    /// Drops every task not yet started (test reset).
    void dropWaiting();
    bool isCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    /// Nothing to do: the thread serves the tasks itself (see NetworkQueue).
    void serveDue() {}

private:
    bool nothingDue(Clock::time_point now) const;
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<TimedTask> heap_;  // min-heap on (due, seq)
    std::uint64_t nextSeq_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

}  // namespace adnet
