/*
 * Turns a recorded run into line-based text and back again. formatReplay writes the parts in one
 * fixed order, and parseReplay demands the first five in that order before it loops over the
 * inputs and the optional lines. The helpers for runs and points throw std::invalid_argument,
 * which parseReplay turns into a ReplayError carrying the file name and line number. Parsing does
 * not compare the hash with the state line; both are handed to the caller as read.
 */
#include "game/player/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/text/float_chars.h"

namespace replays {

namespace {

constexpr const char* kMagic = "swordbow replay 1";
constexpr std::size_t kLineWidth = 96;

char axisLetter(int axis) { return axis < 0 ? 'L' : axis > 0 ? 'R' : '.'; }

// Thousandths, so that a change below what anyone could see keeps the hash, and "-0"
// never differs from "0".
std::string thousandths(float value) {
    // The sign is printed on its own because the division drops it: -0.25 becomes -250, and -250 /
    // 1000 is 0, so the text is "-", "0" and "250". Taking the sign from the rounded number makes
    // -0.0004 plain "0.000".
    const long long milli = std::llround(static_cast<double>(value) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", milli < 0 ? "-" : "",
                  std::llabs(milli) / 1000, std::llabs(milli) % 1000);
    return text;
}

// Padded with zeros to 16 digits, the only length sixteenHexDigits accepts; the 17th char holds
// the terminator.
std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Runs of words, wrapped, so that a re-recorded replay shows as a readable diff.
std::string wrapped(const std::string& words) {
    std::string out, line;
    std::istringstream in(words);
    for (std::string word; in >> word;) {
        // The 1 is the space before the word. A word longer than the width is never split and gets
        // a line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

// "x,y,frame", and "L" after the frame when the hero faces left.
std::string pathText(const std::vector<PathPoint>& path) {
    std::string out;
    for (const PathPoint& p : path) {
        if (!out.empty()) out += ' ';
        out += thousandths(p.x) + "," + thousandths(p.y) + "," + std::to_string(p.frame);
        if (p.facingLeft) out += 'L';
    }
    return out;
}

// The whole text must be the number: from_chars refuses a leading space or "+", and the end check
// refuses anything behind the digits. A value too large for int gives nullopt. Negative numbers
// pass, so callers check the range themselves.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> sixteenHexDigits(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // With exactly 16 digits the value cannot overflow 64 bits, and a shortened hash is refused
    // instead of being read as a smaller number.
    if (text.size() != 16 || fault != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Read with from_chars' grammar straight from the line: a minute's run holds 3,000 points.
PathPoint parsePoint(std::string_view word) {
    const auto bad = [&] {
        return std::invalid_argument("point \"" + std::string(word) +
                                     "\": x,y,frame with an L when facing left");
    };
    PathPoint p;
    const char* at = word.data();
    const char* const end = at + word.size();
    // In "1.500,-2.000,7L" each coordinate must end at a comma, and reading goes on one past it.
    // The test for the end comes before the look at *after, so a word that stops after a number is
    // refused without reading beyond it.
    for (float* value : {&p.x, &p.y}) {
        const auto [after, fault] = engine::floatFromChars(at, end, *value);
        if (fault != std::errc() || after == end || *after != ',' || !std::isfinite(*value))
            throw bad();
        at = after + 1;
    }
    const auto [after, fault] = std::from_chars(at, end, p.frame);
    // The only thing allowed behind the frame is a single "L" as the last character; "7L" passes,
    // "7LL" and "7R" fall through to the throw below.
    p.facingLeft = after + 1 == end && *after == 'L';
    if (fault != std::errc() || p.frame < 0 || (after != end && !p.facingLeft)) throw bad();
    return p;
}

void addPoints(std::string_view line, std::vector<PathPoint>& path) {
    for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
         at = line.find_first_not_of(' ', at)) {
        // One more than the frames, as a path also has the point at the start.
        if (path.size() >= kMaxFrames + 1)
            throw std::invalid_argument("more than " + std::to_string(kMaxFrames + 1) + " points");
        // For the last word find gives npos, which min turns into the line's length.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        path.push_back(parsePoint(line.substr(at, end - at)));
        at = end;
    }
}

}  // namespace

// This spelling serves both as the state line and as the hash's input, so a new field, another
// order or other rounding changes the hash of every run. parseReplay relies on the spaces and "="
// to take it apart.
std::string EndState::text() const {
    return "x=" + thousandths(x) + " y=" + thousandths(y) + " health=" + std::to_string(health) +
           " arrows=" + std::to_string(arrows) + " enemies=" + std::to_string(enemies) +
           " frames=" + std::to_string(frames);
}

std::uint64_t EndState::hash() const {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text()) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A run takes in the following frames as long as they hold the same axis and have no press; a
// press always opens a new run. Three frames right, then a jump while right and one more frame
// right give "3R 2Rj".
std::string encodeInputs(const std::vector<FrameInput>& inputs) {
    std::string out;
    for (std::size_t i = 0; i < inputs.size();) {
        const FrameInput& first = inputs[i];
        std::size_t count = 1;
        const FrameInput held{first.axis};
        while (i + count < inputs.size() && inputs[i + count] == held) ++count;
        if (!out.empty()) out += ' ';
        out += std::to_string(count) + axisLetter(first.axis);
        if (first.jump) out += 'j';
        if (first.sword) out += 's';
        if (first.bow) out += 'b';
        i += count;
    }
    return out;
}

std::vector<FrameInput> decodeInputs(const std::string& runs) {
    std::vector<FrameInput> inputs;
    decodeInputs(runs, inputs);
    return inputs;
}

// Frames are appended run by run, so those of the runs before a bad one are already in `inputs`
// when it throws.
void decodeInputs(const std::string& runs, std::vector<FrameInput>& inputs) {
    std::istringstream words(runs);
    for (std::string run; words >> run;) {
        std::size_t digits = 0;
        while (digits < run.size() && std::isdigit(static_cast<unsigned char>(run[digits])))
            ++digits;
        const auto bad = [&](const std::string& why) {
            return std::invalid_argument("run \"" + run + "\": " + why);
        };
        // Seven digits are enough for kMaxFrames and keep std::stoi within int.
        if (digits == 0 || digits > 7) throw bad("a run starts with its frame count");
        const int count = std::stoi(run.substr(0, digits));
        // Zero must stop here: count - 1 below would become a huge size once cast.
        if (count < 1) throw bad("a run lasts at least one frame");
        if (inputs.size() + static_cast<std::size_t>(count) > kMaxFrames)
            throw bad("more than " + std::to_string(kMaxFrames) + " frames");
        if (digits == run.size()) throw bad("the axis letter (L, . or R) is missing");
        FrameInput input;
        const char axis = run[digits];
        if (axis == 'L')
            input.axis = -1;
        else if (axis == 'R')
            input.axis = 1;
        else if (axis != '.')
            throw bad("the axis is L, . or R");
        for (char press : run.substr(digits + 1)) {
            // Any letter other than j or s picks the bow flag for the moment; the next line
            // refuses the unknown ones before the flag is set.
            bool& flag = press == 'j' ? input.jump : press == 's' ? input.sword : input.bow;
            if ((press != 'j' && press != 's' && press != 'b') || flag)
                throw bad("presses are j, s and b, each at most once");
            flag = true;
        }
        inputs.push_back(input);
        // Presses belong to the run's first frame only: "3Rj" is one frame with the jump and two
        // that just hold right.
        inputs.insert(inputs.end(), static_cast<std::size_t>(count - 1), FrameInput{input.axis});
    }
}

// "path" goes last because parseReplay, once past it, reads lines it does not recognise as points
// and no longer as runs. The hash is written as stored in the replay, not worked out anew.
std::string formatReplay(const Replay& replay) {
    std::string out = std::string(kMagic) + "\n";
    out += "level " + std::to_string(replay.level) + "\n";
    out += "state " + replay.end.text() + "\n";
    out += "hash " + hex(replay.hash) + "\n";
    out += "inputs\n" + wrapped(encodeInputs(replay.inputs));
    if (replay.timeMs) out += "time " + std::to_string(*replay.timeMs) + "\n";
    if (replay.levelFiles) out += "files " + hex(*replay.levelFiles) + "\n";
    if (!replay.path.empty()) out += "path\n" + wrapped(pathText(replay.path));
    return out;
}

Replay parseReplay(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Builds the error and leaves the throw to the call site; the line number is the one current
    // at that moment.
    const auto fail = [&](const std::string& why) {
        return ReplayError(name + ": line " + std::to_string(number) + ": " + why);
    };
    // Checks only how the line starts and returns the rest of it; the full line stays in `line`.
    // At the end of the text the number moves on first, so the message names the line that was
    // expected.
    const auto next = [&](const std::string& key) {
        if (!std::getline(in, line)) {
            ++number;
            throw fail("the file ends before \"" + key + "\"");
        }
        ++number;
        if (line.rfind(key, 0) != 0) throw fail("expected \"" + key + "\"");
        return line.substr(key.size());
    };
    Replay replay;
    next(kMagic);
    // The prefix test alone would let "swordbow replay 12" through as version 1.
    if (!line.empty() && line != kMagic) throw fail("expected \"" + std::string(kMagic) + "\"");
    const std::optional<int> level = wholeNumber(next("level "));
    if (!level || *level < 1) throw fail("the level is a build index of 1 or more");
    replay.level = *level;
    const std::string state = next("state ");
    const std::optional<std::uint64_t> hash = sixteenHexDigits(next("hash "));
    if (!hash) throw fail("the hash is 16 hexadecimal digits");
    replay.hash = *hash;
    next("inputs");
    // Runs start with a digit; a best run's own lines with a word.
    bool inPath = false;
    // Long inputs and paths are wrapped over several lines, and both readers append, so each line
    // continues the one before. A blank line adds nothing.
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("time ", 0) == 0) {
            replay.timeMs = wholeNumber(line.substr(5));
            if (!replay.timeMs || *replay.timeMs < 1)
                throw fail("the time is a whole number of milliseconds, 1 or more");
        } else if (line.rfind("files ", 0) == 0) {
            replay.levelFiles = sixteenHexDigits(line.substr(6));
            if (!replay.levelFiles) throw fail("the files' fingerprint is 16 hexadecimal digits");
        } else if (line == "path") {
            inPath = true;
        } else {
            try {
                if (inPath)
                    addPoints(line, replay.path);
                else
                    decodeInputs(line, replay.inputs);
            } catch (const std::invalid_argument& e) {
                throw fail((inPath ? "path: " : "inputs: ") + std::string(e.what()));
            }
        }
    }
    // The hash decides; the state line says, in a failure, what the run was meant to end in.
    std::istringstream fields(state);
    // Unknown keys are skipped, missing ones keep their defaults, and a number that cannot be read
    // becomes 0 without an error.
    for (std::string field; fields >> field;) {
        // Without a "=", eq is npos and eq + 1 wraps to 0, so both substr calls stay valid until
        // the field is skipped.
        const std::size_t eq = field.find('=');
        const std::string key = field.substr(0, eq), value = field.substr(eq + 1);
        if (eq == std::string::npos) continue;
        if (key == "x") replay.end.x = std::strtof(value.c_str(), nullptr);
        if (key == "y") replay.end.y = std::strtof(value.c_str(), nullptr);
        if (key == "health") replay.end.health = std::atoi(value.c_str());
        if (key == "arrows") replay.end.arrows = std::atoi(value.c_str());
        if (key == "enemies") replay.end.enemies = std::atoi(value.c_str());
        if (key == "frames") replay.end.frames = std::atoi(value.c_str());
    }
    return replay;
}

Replay readReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ReplayError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseReplay(text.str(), file.string());
}

void writeReplay(const std::filesystem::path& file, const Replay& replay) {
    // The text goes to a file beside the target and is then renamed over it, so a failed write
    // leaves the earlier replay as it was.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(partial);
        out << formatReplay(replay);
        // A stream that never opened fails here too, so this one test covers opening and writing.
        if (!out.flush()) throw ReplayError(partial.string() + ": cannot be written");
    }
    std::filesystem::rename(partial, file);
}

// Gives the bare name without a directory: 3 becomes "level03.replay", and 120 keeps its three
// digits.
std::filesystem::path replayFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return name;
}

}  // namespace replays
