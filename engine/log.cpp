#include "engine/log.h"

#include <SDL.h>

#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

void defaultSink(std::string_view text) {
    // SDL_Log goes to stderr on desktops and to the system log on phones.
    const std::string line(text);
    SDL_Log("%s", line.c_str());
}

struct LogState {
    std::mutex mutex;
    LogSink sink = defaultSink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void log(std::string_view text) {
    LogState& s = state();
    // The sink runs under the lock so lines from the ad network's thread never interleave
    // with the main thread's and a sink being replaced is never called half-way.
    std::lock_guard lock(s.mutex);
    s.sink(text);
}

LogSink setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (!sink) sink = defaultSink;
    return std::exchange(s.sink, std::move(sink));
}

}  // namespace engine
