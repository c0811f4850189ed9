#include "adnet/network_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class Order {
public:
    void add(int n) {
        std::lock_guard lock(mutex_);
        seen_.push_back(n);
    }
    std::vector<int> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int> seen_;
};

TEST(NetworkThread, RunsDueTasksInPostOrderAndLaterOnesWhenDue) {
    Order order;
    adnet::NetworkThread thread;
    thread.post(1h, [&] { order.add(9); });  // never due while the test runs
    thread.post({}, [&] { order.add(1); });
    thread.post({}, [&] { order.add(2); });
    thread.drain();
    EXPECT_EQ(order.seen(), (std::vector<int>{1, 2}));  // drain leaves the later one queued

    // Both are due once the sleep is over, however late the thread wakes: due time, not
    // post order, decides.
    thread.post(20ms, [&] { order.add(4); });
    thread.post({}, [&] { order.add(3); });
    std::this_thread::sleep_for(40ms);
    thread.drain();
    EXPECT_EQ(order.seen(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(NetworkThread, DrainWaitsForFollowUpsAndTasksRunOffTheCallersThread) {
    Order order;
    std::thread::id ranOn;
    adnet::NetworkThread thread;
    thread.post({}, [&] {
        ranOn = std::this_thread::get_id();
        std::this_thread::sleep_for(10ms);
        thread.post({}, [&] { order.add(2); });
        order.add(1);
    });
    thread.drain();
    EXPECT_EQ(order.seen(), (std::vector<int>{1, 2}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(NetworkThread, DropWaitingAndDestructionDiscardTasksNotStarted) {
    Order order;
    {
        adnet::NetworkThread thread;
        // Hold the thread in a running task so the one queued behind it is due but not started.
        std::promise<void> started;
        std::promise<void> release;
        thread.post({}, [&, gate = release.get_future().share()] {
            started.set_value();
            gate.wait();
        });
        thread.post({}, [&] { order.add(1); });
        started.get_future().wait();
        thread.dropWaiting();
        release.set_value();
        thread.drain();
        thread.post(1h, [&] { order.add(2); });
    }
    EXPECT_TRUE(order.seen().empty());
}

}  // namespace
