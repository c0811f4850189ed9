#pragma once

// The headless console: one command a line, answers on standard output (protocol in
// docs/console.md). Commands live in a table filled by registration, so a subsystem
// adds its own commands from its own file.
//
//   // app/console/touch.cpp
//   namespace {
//   const bool registered = app::registerConsoleCommand(
//       "touch",
//       {"touch OBJECT OTHER", 2, 2,
//        [](app::ConsoleContext& ctx, const app::ConsoleArgs& args) {
//            engine::Entity& object = ctx.resolve(args[0]);
//            engine::Entity& other = ctx.resolve(args[1]);
//            ...
//            if (!collider) ctx.fail(args[1] + " has no collider");
//        }});
//   }  // namespace

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "engine/world.h"

namespace engine {
class Entity;
}  // namespace engine

namespace app {

class ConsoleContext;
class ConsoleOutput;

/// A command that cannot be carried out; the runner prints "error: line N: <what()>"
/// and exits with status 2.
class ConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The words after the command name, split at spaces (a `#` at the start of a word
/// begins a comment, so `NAME#K` stays one word).
using ConsoleArgs = std::vector<std::string>;

struct ConsoleCommand {
    /// How to write it ("touch OBJECT OTHER"); printed when the word count is wrong.
    std::string usage;
    /// Number of words after the command name; maxArgs kAnyArgs: no upper bound.
    int minArgs = 0;
    int maxArgs = 0;
    /// Carries the command out; reports faults through ConsoleContext::fail.
    std::function<void(ConsoleContext&, const ConsoleArgs&)> run;
};

inline constexpr int kAnyArgs = -1;

/// Adds a command under `name` (one word); registering a name twice is a programmer
/// error (assert).
/// Call from a static initialiser or before a console runs, never while one runs.
/// Returns true, so the call can initialise a namespace-scope constant.
bool registerConsoleCommand(std::string name, ConsoleCommand command);

/// The command registered under `name`, or nullptr.
const ConsoleCommand* findConsoleCommand(std::string_view name);

/// What a command works with: the World, the options of the run, the line being run.
class ConsoleContext final {
public:
    ConsoleContext(engine::World& world, const AppOptions& options, ConsoleOutput& output);

    engine::World& world() { return world_; }
    const AppOptions& options() const { return options_; }

    /// Prints one answer line on standard output (flushed; safe beside log lines).
    void print(std::string_view line);
    /// Stops the command: the runner prints "error: line N: <why>" and exits with 2.
    [[noreturn]] void fail(std::string why) const;

    /// Finds the entity an OBJECT word names: `NAME` (the first with that name in
    /// creation order, active or not), `NAME#K` (the K-th, K >= 1), `@COMP` (the first
    /// entity carrying component COMP), `@COMP.FIELD` (the entity that reference field
    /// FIELD of that first COMP points at), or `*`, which stands for `@starComponent`
    /// (call, get and set pass the COMP of their COMP.FIELD word). Returns nullptr when
    /// the word is well formed but names nothing live; fails for a malformed word, an
    /// unknown component class, or a FIELD that is not a reference.
    engine::Entity* find(std::string_view object, std::string_view starComponent = {}) const;
    /// As find, but fails with "unknown object ..." when nothing is named.
    engine::Entity& resolve(std::string_view object, std::string_view starComponent = {}) const;

    /// Number parsing that fails with "bad number '<text>' for <what>".
    std::int32_t parseInt(std::string_view text, std::string_view what) const;
    /// Finite floats only (no nan, inf or 1e400).
    float parseFloat(std::string_view text, std::string_view what) const;
    /// `true` or `false`; fails otherwise.
    bool parseBool(std::string_view text, std::string_view what) const;

    /// The line's text from argument `index` (0 = first word after the command) to its
    /// end, comment and trailing blanks removed; empty when there is no such argument.
    /// For values that may hold spaces (text fields, file names).
    std::string_view restOfLine(std::size_t index) const;

    /// Runs `count` frames with the run's real time step (--frame-dt).
    void runFrames(int count);
    /// Stops the script after this command (exit status 0). The game quitting (its
    /// quit prompt) stops it the same way, frames included.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_ || world_.quitRequested(); }

    // --- For the script runner (app/console/script.h) -------------------------------
    /// The 1-based line number shown in error messages.
    int lineNumber() const { return lineNumber_; }
    /// Makes `text` the current line; `argOffsets` are where its arguments start.
    void beginLine(int number, std::string_view text, std::vector<std::size_t> argOffsets);

private:
    engine::World& world_;
    const AppOptions& options_;
    ConsoleOutput& output_;
    int lineNumber_ = 0;
    std::string_view lineText_;
    std::vector<std::size_t> argOffsets_;
    bool quitRequested_ = false;
};

}  // namespace app
