#pragma once

// Takes the log over while it lives and keeps its lines. Lines may come from other
// threads (the ad network's); a watcher, if set, sees each line on the thread that logs it.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace support {

class LogCapture final {
public:
    LogCapture()
        : previous_(engine::setLogSink([this](std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(text);
              if (watcher_) watcher_(text);
          })) {}
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// The lines so far, and forget them.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }
    /// The lines that start with "warning:".
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.starts_with("warning:")) out.push_back(line);
        return out;
    }
    /// Runs `watcher` for every later line (empty: none); it must not log.
    void watch(std::function<void(std::string_view)> watcher) {
        std::lock_guard lock(mutex_);
        watcher_ = std::move(watcher);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::function<void(std::string_view)> watcher_;
    engine::LogSink previous_;
};

}  // namespace support
