/*
 * Cuts console text into words, finds the command named by the first word and runs it with the
 * rest as arguments. Scripts and generated lines share one guarded path that turns exceptions into
 * a message and exit status 2. The context is told of each non-blank line before its command runs.
 */
#include "app/console/script.h"

#include <exception>

#include "app/console/console.h"

namespace app {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void runWords(ConsoleContext& ctx, const ConsoleLine& line) {
    const std::string& name = line.words.front();
    const ConsoleCommand* command = findConsoleCommand(name);
    if (!command) ctx.fail("unknown command '" + name + "'");
    ConsoleArgs args(line.words.begin() + 1, line.words.end());
    const int count = static_cast<int>(args.size());
    // kAnyArgs lifts only the upper limit; the minimum still holds.
    if (count < command->minArgs || (command->maxArgs != kAnyArgs && count > command->maxArgs))
        ctx.fail("wrong number of arguments; usage: " + command->usage);
    command->run(ctx, args);
}

// Runs a line and turns any fault into the message printed after "error: <place>: ".
bool runGuarded(ConsoleContext& ctx, std::string_view text, int lineNumber, std::string& why) {
    try {
        runConsoleLine(ctx, text, lineNumber);
        return true;
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}
}  // namespace

// For "load 2  # go" the words are "load" and "2", the offsets 0 and 5, and the content "load 2".
// The content is a view into `text`, which must outlive the result.
ConsoleLine splitConsoleLine(std::string_view text) {
    ConsoleLine line;
    std::size_t i = 0;
    std::size_t end = 0;
    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        // Tested only where a word begins; a '#' further in is taken up by the loop below.
        if (text[i] == '#') break;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        line.words.emplace_back(text.substr(start, i - start));
        line.offsets.push_back(start);
        end = i;
    }
    line.content = text.substr(0, end);
    return line;
}

void runConsoleLine(ConsoleContext& ctx, std::string_view text, int lineNumber) {
    ConsoleLine line = splitConsoleLine(text);
    if (line.words.empty()) return;
    // Drops the command's own offset so that index i here matches args[i]. The empty check above
    // makes begin() + 1 valid.
    std::vector<std::size_t> argOffsets(line.offsets.begin() + 1, line.offsets.end());
    ctx.beginLine(lineNumber, line.content, std::move(argOffsets));
    runWords(ctx, line);
}

int runConsoleScript(ConsoleContext& ctx, std::istream& script, std::ostream& err) {
    std::string text;
    // Quit is tested before reading, so no further line is taken from the stream once a command
    // has asked for it.
    for (int lineNumber = 1; !ctx.quitRequested() && std::getline(script, text); ++lineNumber) {
        std::string why;
        if (!runGuarded(ctx, text, lineNumber, why)) {
            err << "error: line " << lineNumber << ": " << why << '\n' << std::flush;
            return 2;
        }
    }
    return 0;
}

int runGeneratedLine(ConsoleContext& ctx, const std::string& text, std::string_view place,
                     std::ostream& err) {
    std::string why;
    // Line number 0 is below the 1 at which script lines start; the message uses `place` instead.
    if (runGuarded(ctx, text, 0, why)) return 0;
    err << "error: " << place << ": " << why << '\n' << std::flush;
    return 2;
}

}  // namespace app
