/*
 * Replaces the engine's log sink with one that stores each line under a mutex, and puts the
 * previous sink back when destroyed. Captures that overlap must therefore end in the reverse order
 * of their start.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace combat_test {

/// The log lines written while it lives.
class LogCapture final {
public:
    LogCapture()
        : previous_(engine::setLogSink([this](std::string_view text) {
              std::lock_guard lock(mutex_);
              lines_.emplace_back(text);
          })) {}
    ~LogCapture() { engine::setLogSink(std::move(previous_)); }
    // The sink holds this object's address, so a copy would not receive any lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    /// The lines that start with "warning:".
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.rfind("warning:", 0) == 0) out.push_back(line);
        return out;
    }

private:
    // The mutex and the lines are declared before the sink so that they exist when it is
    // installed.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    engine::LogSink previous_;
};

}  // namespace combat_test
