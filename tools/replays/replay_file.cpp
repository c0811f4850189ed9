/*
 * Turns replays into text files and back. Writing packs the frames into runs, wraps them under a
 * short header and puts the finished text in place with a rename; reading takes the header lines
 * in that same fixed order, then unpacks the runs line by line. The text of an end state is both
 * the readable state line and the input of the hash, so the two agree when made from one state.
 * Reading does not compare them: the hash is there for whoever plays the replay back.
 */
#include "replays/replay_file.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace replays {

namespace {

constexpr const char* kMagic = "swordbow replay 1";
constexpr std::size_t kLineWidth = 96;

char axisLetter(int axis) { return axis < 0 ? 'L' : axis > 0 ? 'R' : '.'; }

// Thousandths, so that a change below what anyone could see keeps the hash, and "-0"
// never differs from "0".
std::string thousandths(float value) {
    // The sign is printed apart from the digits because whole-number division drops it: -0.5 gives
    // -500, and -500 / 1000 is 0, yet the text must be "-0.500".
    const long long milli = std::llround(static_cast<double>(value) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", milli < 0 ? "-" : "",
                  std::llabs(milli) / 1000, std::llabs(milli) % 1000);
    return text;
}

// Padded with zeros to 16 digits, the length parseReplay insists on; the 17th char is the
// terminator.
std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

// The hash covers these exact characters, so renaming, reordering or adding a field changes the
// hash of every state and makes the replays already recorded fail to match.
std::string EndState::text() const {
    return "x=" + thousandths(x) + " y=" + thousandths(y) + " health=" + std::to_string(health) +
           " arrows=" + std::to_string(arrows) + " enemies=" + std::to_string(enemies) +
           " frames=" + std::to_string(frames);
}

// 64-bit FNV-1a over the bytes of text(); the product is meant to wrap, which unsigned arithmetic
// defines.
std::uint64_t EndState::hash() const {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text()) h = (h ^ c) * 1099511628211ull;
    return h;
}

// A run is one frame with its presses, then the frames that hold the same axis and press nothing.
// R with a jump followed by three plain R frames becomes "4Rj"; jumps in two frames running become
// "1Rj 1Rj", since a press can only stand at the start of a run.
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

// The reverse of encodeInputs: "4Rj" gives four frames to the right, with the jump in the first.
// Any white space parts the runs, and blank text gives no frames. Errors leave as
// std::invalid_argument, to which parseReplay adds the file and line.
std::vector<FrameInput> decodeInputs(const std::string& runs) {
    std::vector<FrameInput> inputs;
    std::istringstream words(runs);
    for (std::string run; words >> run;) {
        std::size_t digits = 0;
        while (digits < run.size() && std::isdigit(static_cast<unsigned char>(run[digits])))
            ++digits;
        const auto bad = [&](const std::string& why) {
            return std::invalid_argument("run \"" + run + "\": " + why);
        };
        // Seven digits at most keep std::stoi within an int.
        if (digits == 0 || digits > 7) throw bad("a run starts with its frame count");
        const int count = std::stoi(run.substr(0, digits));
        // With a count of 0, the count - 1 below would turn into a huge size.
        if (count < 1) throw bad("a run lasts at least one frame");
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
            // Any letter other than j or s lands on bow here; the test below throws before the
            // flag is set, and also refuses a repeat such as "jj".
            bool& flag = press == 'j' ? input.jump : press == 's' ? input.sword : input.bow;
            if ((press != 'j' && press != 's' && press != 'b') || flag)
                throw bad("presses are j, s and b, each at most once");
            flag = true;
        }
        inputs.push_back(input);
        inputs.insert(inputs.end(), static_cast<std::size_t>(count - 1), FrameInput{input.axis});
    }
    return inputs;
}

std::string formatReplay(const Replay& replay) {
    std::string out = std::string(kMagic) + "\n";
    out += "level " + std::to_string(replay.level) + "\n";
    out += "state " + replay.end.text() + "\n";
    out += "hash " + hex(replay.hash) + "\n";
    out += "inputs\n";
    // Wrapped, so that a re-recorded replay shows as a readable diff.
    std::string line;
    std::istringstream runs(encodeInputs(replay.inputs));
    for (std::string run; runs >> run;) {
        // The 1 is the joining space: after 90 characters a run of 5 still fits in 96, while one
        // of 6 starts a new line. Runs are never split, so each line can be decoded by itself.
        if (!line.empty() && line.size() + 1 + run.size() > kLineWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + run;
    }
    if (!line.empty()) out += line + "\n";
    return out;
}

Replay parseReplay(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    const auto fail = [&](const std::string& why) {
        return ReplayError(name + ": line " + std::to_string(number) + ": " + why);
    };
    // Returns what follows the key and leaves the whole line in `line`. The number goes up before
    // either error is built, so the message names the line at fault.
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
    // next only compares the start of the line, so a longer first line that begins with kMagic is
    // caught here.
    if (!line.empty() && line != kMagic) throw fail("expected \"" + std::string(kMagic) + "\"");
    try {
        std::size_t used = 0;
        const std::string level = next("level ");
        replay.level = std::stoi(level, &used);
        if (used != level.size() || replay.level < 1) throw std::invalid_argument("level");
    } catch (const std::logic_error&) {
        throw fail("the level is a build index of 1 or more");
    }
    const std::string state = next("state ");
    const std::string hash = next("hash ");
    char* end = nullptr;
    replay.hash = std::strtoull(hash.c_str(), &end, 16);
    // The length catches a hash cut short; *end catches a character where strtoull had to stop.
    if (hash.size() != 16 || *end != '\0') throw fail("the hash is 16 hexadecimal digits");
    next("inputs");
    while (std::getline(in, line)) {
        ++number;
        try {
            const std::vector<FrameInput> more = decodeInputs(line);
            replay.inputs.insert(replay.inputs.end(), more.begin(), more.end());
        } catch (const std::invalid_argument& e) {
            throw fail(std::string("inputs: ") + e.what());
        }
    }
    // The hash decides; the state line says, in a failure, what the run was meant to end in.
    std::istringstream fields(state);
    // Fields may come in any order; an unknown one is skipped and a missing one keeps its default.
    for (std::string field; fields >> field;) {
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

// The text goes to a file beside the target first, so a failed write leaves an existing replay as
// it was. The inner block closes the stream before the rename, which Windows needs.
void writeReplay(const std::filesystem::path& file, const Replay& replay) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial);
        out << formatReplay(replay);
        // A failed open or write only sets the stream's state; this check turns it into an error
        // before the rename.
        if (!out.flush()) throw ReplayError(partial.string() + ": cannot be written");
    }
    std::filesystem::rename(partial, file);
}

// Two digits at least: 7 gives level07.replay and 123 gives level123.replay.
std::filesystem::path replayFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.replay", level);
    return name;
}

}  // namespace replays
