#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one plain line to the log. Thread-safe (ad events arrive on other threads).
void log(std::string_view text);

/// Where log lines go: the front end sends them to the platform log, the headless
/// runner prints "log: <text>". An empty sink restores the default (SDL_Log). Returns the
/// previous sink. Thread-safe; the sink runs under the log's lock, so it must not log.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
