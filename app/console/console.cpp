/*
 * Keeps the table of console commands and implements the tools a command gets through
 * ConsoleContext: printing, parsing, reading the rest of the line and running frames. Registration
 * fills the table from static initialisers in the command files, and lookups read it later.
 * beginLine has to set the current line before restOfLine can cut from it. Faults leave as a
 * ConsoleError thrown by fail, so the parse functions return only valid values.
 */
#include "app/console/console.h"

#include <cassert>
#include <map>

#include "app/console/output.h"
#include "app/number_text.h"
#include "engine/world.h"

namespace app {

namespace {
// A local static is built on first use, so the table exists whichever source file's initialiser
// registers first.
std::map<std::string, ConsoleCommand, std::less<>>& commandTable() {
    static std::map<std::string, ConsoleCommand, std::less<>> table;
    return table;
}
}  // namespace

bool registerConsoleCommand(std::string name, ConsoleCommand command) {
    assert(!name.empty() && name.find_first_of(" \t#") == std::string::npos &&
           "a console command name is one word");
    assert(command.run && "a console command needs a run function");
    // The insertion stands outside the assert because it must also happen in builds where asserts
    // are compiled out. There a second command of the same name is dropped and the first one
    // stays.
    [[maybe_unused]] const bool added =
        commandTable().emplace(std::move(name), std::move(command)).second;
    assert(added && "two console commands of one name: give one of them another name");
    return true;
}

// The pointer stays valid when more commands are added, since a std::map does not move its
// entries.
const ConsoleCommand* findConsoleCommand(std::string_view name) {
    auto& table = commandTable();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

ConsoleContext::ConsoleContext(engine::World& world, const AppOptions& options,
                               ConsoleOutput& output)
    : world_(world), options_(options), output_(output) {}

void ConsoleContext::print(std::string_view line) { output_.line(line); }

void ConsoleContext::fail(std::string why) const { throw ConsoleError(std::move(why)); }

std::int32_t ConsoleContext::parseInt(std::string_view text, std::string_view what) const {
    auto value = parseInt32(text);
    if (!value)
        fail("bad number '" + std::string(text) + "' for " + std::string(what) +
             " (a whole number in 32 bits)");
    return *value;
}

float ConsoleContext::parseFloat(std::string_view text, std::string_view what) const {
    auto value = parseFiniteFloat(text);
    if (!value)
        fail("bad number '" + std::string(text) + "' for " + std::string(what) +
             " (a finite decimal number)");
    return *value;
}

bool ConsoleContext::parseBool(std::string_view text, std::string_view what) const {
    if (text == "true") return true;
    if (text == "false") return false;
    fail("bad value '" + std::string(text) + "' for " + std::string(what) + " (true or false)");
}

std::string_view ConsoleContext::restOfLine(std::size_t index) const {
    // For the line "ads event banner X hi there" the offsets are 4, 10, 17 and 19, so index 3
    // yields "hi there" and index 4 yields nothing.
    if (index >= argOffsets_.size()) return {};
    return lineText_.substr(argOffsets_[index]);
}

void ConsoleContext::runFrames(int count) {
    // Quitting is tested before each frame: if the third of ten frames asks to quit, the other
    // seven do not run.
    for (int i = 0; i < count && !world_.quitRequested(); ++i) world_.frame(options_.frameDt);
}

void ConsoleContext::beginLine(int number, std::string_view text,
                               std::vector<std::size_t> argOffsets) {
    lineNumber_ = number;
    // Only a view is kept, so the caller's text must stay alive and unchanged while the command
    // runs.
    lineText_ = text;
    argOffsets_ = std::move(argOffsets);
}

}  // namespace app
