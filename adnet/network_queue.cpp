#include "adnet/network_queue.h"

#include <algorithm>
#include <utility>

namespace adnet {

void NetworkQueue::post(Clock::duration delay, std::function<void()> task) {
    tasks_.push_back({Clock::now() + delay, nextSeq_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), TimedTask::later);
}

void NetworkQueue::serveDue() {
    if (serving_) return;
    serving_ = true;
    struct Done {
        bool& serving;
        ~Done() { serving = false; }
    } done{serving_};
    // The clock is read again after each task, as the thread does when it wakes: a task
    // that came due meanwhile runs too.
    while (!tasks_.empty() && tasks_.front().due <= Clock::now()) {
        std::pop_heap(tasks_.begin(), tasks_.end(), TimedTask::later);
        TimedTask task = std::move(tasks_.back());
        tasks_.pop_back();
        task.run();
    }
}

}  // namespace adnet
