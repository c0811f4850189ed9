#pragma once

// Collects the events the Sdk delivers, with the thread each arrived on.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adnet/sdk.h"

namespace adnet_test {

struct Received {
    adnet::Channel channel;
    std::string name;
    std::string message;
    std::thread::id thread;
    friend bool operator==(const Received& a, const Received& b) {
        return a.channel == b.channel && a.name == b.name && a.message == b.message;
    }
};

class Recorder {
public:
    /// Adds one handler to each channel of the Sdk.
    void listen(adnet::Sdk& sdk) {
        for (adnet::Channel c : {adnet::Channel::Banner, adnet::Channel::Interstitial,
                                 adnet::Channel::RewardedVideo}) {
            sdk.addHandler(c, [this, c](const std::string& name, const std::string& message) {
                std::lock_guard lock(mutex_);
                received_.push_back({c, name, message, std::this_thread::get_id()});
                changed_.notify_all();
            });
        }
    }
    std::vector<Received> events() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    /// Waits (up to a generous bound) until `count` events have arrived.
    bool waitFor(std::size_t count) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return received_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Received> received_;
};

}  // namespace adnet_test
