#include "engine/log.h"

#include <SDL.h>

#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

void defaultSink(SDL_LogPriority priority, std::string_view text) {
    // SDL's log goes to stderr on desktops and to the system log on phones.
    const std::string line(text);
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%s", line.c_str());
}

struct LogState {
    std::mutex mutex;
    LogSink sink;  // empty: the default sink
    bool verbose = false;
};

LogState& state() {
    static LogState s;
    return s;
}

void write(SDL_LogPriority priority, std::string_view text) {
    LogState& s = state();
    // The sink runs under the lock so lines from the ad network's thread never interleave
    // with the main thread's and a sink being replaced is never called half-way.
    std::lock_guard lock(s.mutex);
    if (s.sink)
        s.sink(text);
    else if (priority != SDL_LOG_PRIORITY_INFO || s.verbose)
        defaultSink(priority, text);
}

}  // namespace

void log(std::string_view text) { write(SDL_LOG_PRIORITY_WARN, text); }

void logInfo(std::string_view text) { write(SDL_LOG_PRIORITY_INFO, text); }

void setLogVerbose(bool verbose) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

LogSink setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.sink, std::move(sink));
}

}  // namespace engine
