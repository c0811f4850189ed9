/*
 * Runs posted tasks one at a time on a dedicated thread, taking them from a min-heap ordered by
 * due time, then posting order. mutex_ guards the heap and both flags; wake_ tells the loop about
 * new work or a stop, idle_ tells drain to look again. A task runs with the mutex released, so it
 * can post follow-ups itself.
 */
#include "adnet/network_thread.h"

#include <algorithm>
#include <cassert>

namespace adnet {

NetworkThread::NetworkThread() : thread_([this] { loop(); }) {}

NetworkThread::~NetworkThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the loop cannot miss it between testing the flag and starting to
        // wait. A task already running finishes before join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void NetworkThread::post(Clock::duration delay, std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        heap_.push_back({Clock::now() + delay, nextSeq_++, std::move(task)});
        std::push_heap(heap_.begin(), heap_.end(), TimedTask::later);
    }
    wake_.notify_one();
}

bool NetworkThread::nothingDue(Clock::time_point now) const {
    // A running task has already left the heap, so an empty heap alone does not mean idle.
    return !busy_ && (heap_.empty() || heap_.front().due > now);
}

void NetworkThread::drain() {
    assert(!isCurrent() && "drain would wait for itself: call it from outside the network thread");
    std::unique_lock lock(mutex_);
    // Re-check the clock on every wake-up: a task that came due meanwhile is waited for too.
    idle_.wait(lock, [this] { return nothingDue(Clock::now()); });
}

void NetworkThread::dropWaiting() {
    std::lock_guard lock(mutex_);
    heap_.clear();
    idle_.notify_all();
}

void NetworkThread::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (heap_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // A post can end this wait early, so the front is looked at again: asleep for a task 500
        // ms away, the loop turns to a new one due in 100 ms.
        if (const Clock::time_point due = heap_.front().due; due > Clock::now()) {
            wake_.wait_until(lock, due);
            continue;
        }
        std::pop_heap(heap_.begin(), heap_.end(), TimedTask::later);
        TimedTask task = std::move(heap_.back());
        heap_.pop_back();
        busy_ = true;
        lock.unlock();
        task.run();
        task.run = nullptr;  // release what the task holds before reporting idle
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

}  // namespace adnet
