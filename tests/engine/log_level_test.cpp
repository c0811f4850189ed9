/*
 * Checks which log lines reach SDL's output and which reach a replacement sink. A catcher object
 * swaps SDL's output function for one that records lines, the test logs at both levels with
 * verbosity off and on, and the catcher's destructor puts the global state back for later tests.
 */
#include "engine/log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What SDL's log would write to the terminal, caught from its output function.
class SdlLogCatch {
public:
    SdlLogCatch() {
        SDL_LogGetOutputFunction(&previous_, &previousData_);
        // SDL keeps this raw pointer, so the object must stay in place until its destructor takes
        // the function out.
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority priority, const char* text) {
                static_cast<SdlLogCatch*>(self)->lines.push_back(
                    (priority == SDL_LOG_PRIORITY_INFO ? "INFO " : "WARN ") + std::string(text));
            },
            this);
    }
    ~SdlLogCatch() {
        SDL_LogSetOutputFunction(previous_, previousData_);
        engine::setLogVerbose(false);
    }
    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction previous_ = nullptr;
    void* previousData_ = nullptr;
};

TEST(LogLevels, TheTerminalShowsFaultsAndOnlyWhenVerboseTheCourseOfPlay) {
    SdlLogCatch sdl;
    engine::log("store: disk full");
    engine::logInfo("touch inst button -------------");
    EXPECT_EQ(sdl.lines, std::vector<std::string>{"WARN store: disk full"});

    engine::setLogVerbose(true);
    engine::logInfo("Game Won");
    EXPECT_EQ(sdl.lines.back(), "INFO Game Won");

    // A sink of its own (the headless console) hears every line, whatever the level.
    engine::setLogVerbose(false);
    std::vector<std::string> heard;
    const engine::LogSink previous =
        engine::setLogSink([&](std::string_view text) { heard.emplace_back(text); });
    engine::logInfo("Game Won");
    engine::log("render: bad colour");
    engine::setLogSink(previous);
    EXPECT_EQ(heard, (std::vector<std::string>{"Game Won", "render: bad colour"}));
    // Still the two from before the sink was set: while it is in place, even the fault bypasses
    // SDL.
    EXPECT_EQ(sdl.lines.size(), 2u);
}

}  // namespace
