#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace app {

/// Standard output of the headless runner: console answers and log lines (which may
/// come from the ad network's thread) as whole lines, each flushed as it is written.
class ConsoleOutput final {
public:
    explicit ConsoleOutput(std::ostream& out) : out_(out) {}

    /// Writes `text` and a newline, then flushes. Thread-safe.
    void line(std::string_view text) {
        std::lock_guard lock(mutex_);
        out_ << text << '\n';
        out_.flush();
    }

private:
    std::mutex mutex_;
    std::ostream& out_;
};

}  // namespace app
