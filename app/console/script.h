#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ConsoleContext;

/// One console line cut into words: blanks separate them, a `#` at the start of a word
/// starts a comment (so `Enemy#2` stays one word), a trailing '\r' is ignored.
struct ConsoleLine {
    /// The line up to the comment, trailing blanks removed.
    std::string_view content;
    std::vector<std::string> words;
    /// Where each word starts in `content`.
    std::vector<std::size_t> offsets;
};
ConsoleLine splitConsoleLine(std::string_view text);

/// Runs one line (blank and comment lines do nothing). Throws ConsoleError for a bad
/// line; lets the engine's exceptions (a scene that fails to load) through.
void runConsoleLine(ConsoleContext& ctx, std::string_view text, int lineNumber);

/// Runs lines until the end of `script` or `quit`. A line that fails prints
/// "error: line N: <why>" to `err` and stops the script. Returns the exit status:
/// 0 at the end or after quit, 2 after a failed line.
int runConsoleScript(ConsoleContext& ctx, std::istream& script, std::ostream& err);

/// Runs one line the runner makes itself (from --frames, --screenshot); a failure
/// prints "error: <place>: <why>". Returns 0 or 2.
int runGeneratedLine(ConsoleContext& ctx, const std::string& text, std::string_view place,
                     std::ostream& err);

}  // namespace app
