#include "adnet/network_thread.h"

#include <gtest/gtest.h>

#include <chrono>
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
    thread.post(40ms, [&] { order.add(3); });
    thread.post({}, [&] { order.add(1); });
    thread.post({}, [&] { order.add(2); });
    thread.drain();
    EXPECT_EQ(order.seen(), (std::vector<int>{1, 2}));  // drain leaves the later one queued
    std::this_thread::sleep_for(60ms);
    thread.drain();
    EXPECT_EQ(order.seen(), (std::vector<int>{1, 2, 3}));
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
        thread.post(30ms, [&] { order.add(1); });
        thread.dropWaiting();
        thread.post(1h, [&] { order.add(2); });
    }
    EXPECT_TRUE(order.seen().empty());
}

}  // namespace
