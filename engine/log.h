#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one plain line to the log: a fault or a surprise, which the window always
/// shows. Thread-safe (ad events arrive on other threads).
void log(std::string_view text);
/// A line about the normal course of play ("Game Won", the ad events): the window shows
/// it only when verbose (--verbose); sinks set with setLogSink get every line alike.
void logInfo(std::string_view text);
/// Whether the default sink shows logInfo's lines (off until set).
void setLogVerbose(bool verbose);

/// Where log lines go: the front end sends them to the platform log, the headless
/// runner prints "log: <text>". An empty sink restores the default (SDL_Log). Returns the
/// previous sink. Thread-safe; the sink runs under the log's lock, so it must not log.
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
