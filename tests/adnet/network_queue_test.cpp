#include "adnet/network_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(NetworkQueue, ServesDueTasksInPostOrderAndLaterOnesOnceDue) {
    std::vector<int> seen;
    adnet::NetworkQueue queue;
    queue.post(1h, [&] { seen.push_back(9); });  // never due while the test runs
    queue.post({}, [&] { seen.push_back(1); });
    queue.post({}, [&] { seen.push_back(2); });
    EXPECT_TRUE(seen.empty()) << "posting runs nothing: the frame loop serves";
    queue.serveDue();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));

    // Both are due by the next serving: due time, not post order, decides.
    queue.post(20ms, [&] { seen.push_back(4); });
    queue.post({}, [&] { seen.push_back(3); });
    std::this_thread::sleep_for(40ms);
    queue.drain();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

TEST(NetworkQueue, FollowUpsRunInTheSameServingAndATaskServingAgainDoesNothing) {
    std::vector<int> seen;
    bool currentInside = false;
    adnet::NetworkQueue queue;
    queue.post({}, [&] {
        currentInside = queue.isCurrent();
        queue.post({}, [&] { seen.push_back(3); });
        queue.drain();  // the serving under way runs the follow-up, after this task
        seen.push_back(1);
    });
    queue.post({}, [&] { seen.push_back(2); });
    queue.serveDue();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(currentInside);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(NetworkQueue, DropWaitingDiscardsTasksNotStarted) {
    std::vector<int> seen;
    adnet::NetworkQueue queue;
    queue.post({}, [&] {
        seen.push_back(1);
        queue.dropWaiting();  // a reset from inside a task drops what follows it
    });
    queue.post({}, [&] { seen.push_back(2); });
    queue.serveDue();
    queue.post({}, [&] { seen.push_back(3); });
    queue.dropWaiting();
    queue.serveDue();
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace
