/*
 * Turns the argument words into a CommandLine in one pass from left to right. Switches without a
 * value are handled in the loop itself, while flags with a value go through a table of functions
 * that check the text and store it in AppOptions. Rules that tie two different flags together,
 * such as a script needing headless mode, are applied after the loop, so the order of the flags
 * does not matter. Bad input leaves as a UsageError, so the caller never receives a half-filled
 * result.
 */
#include "app/command_line.h"

#include <functional>
#include <map>

#include "app/number_text.h"

namespace app {

const char* adsModeName(AdsMode mode) { return mode == AdsMode::Off ? "off" : "simulated"; }

// The level range and the default frame step are written out here as plain text, so they have to
// change together with kLastLevel and AppOptions::frameDt.
std::string usageText() {
    return "usage: swordbow [--headless] [--script FILE] [--data-dir DIR] [--ads simulated|off]\n"
           "                [--frame-dt S] [--content PATH] [--screenshot FILE] [--frames N]\n"
           "                [--screenshot-dir DIR]... [--level N] [--fullscreen|--windowed]\n"
           "                [--verbose] [--watch] [--version] [--help]\n"
           "  --headless         run without a window, reading console commands\n"
           "  --script FILE      console commands (headless); '-' or none: standard input\n"
           "  --data-dir DIR     folder of the saved progress (default: the per-user folder)\n"
           "  --ads MODE         ad network: simulated (default) or off\n"
           "  --frame-dt S       game seconds per headless frame, > 0 (default 1/60)\n"
           "  --content PATH     content folder, or a .zip of one, with build.json at its top\n"
           "                     (default: the folder found by itself)\n"
           "  --screenshot FILE  after the frames, write the frame to a PNG file and stop\n"
           "  --frames N         run N frames (after the script), then stop\n"
           "  --screenshot-dir DIR  a folder the console's screenshot may write in, besides\n"
           "                     the data folder (may be given more than once)\n"
           "  --level N          start in level N (1 to 71) instead of the main menu\n"
           "  --fullscreen       start in fullscreen (F11 switches)\n"
           "  --windowed         start in a window\n"
           "  --verbose          log the normal course of play too, not only faults\n"
           "  --watch            reload the level whenever a file it was built from is saved\n"
           "  --version          print the version\n"
           "  --help             print this text\n";
}

std::string versionText() { return std::string("swordbow ") + SWORDBOW_VERSION + "\n"; }

namespace {

using ValueFlag = std::function<void(AppOptions&, const std::string& value)>;
// Build index of the last level.
constexpr int kLastLevel = 71;

// Each flag that takes a value, with how it lands in the options.
const std::map<std::string, ValueFlag, std::less<>>& valueFlags() {
    // Built on the first call and shared by later ones. parseCommandLine compares an iterator from
    // one call with end() from another, which is valid only because both calls return the same
    // map.
    static const std::map<std::string, ValueFlag, std::less<>> flags = {
        {"--script", [](AppOptions& o, const std::string& v) { o.scriptPath = v; }},
        {"--data-dir", [](AppOptions& o, const std::string& v) { o.dataDir = v; }},
        {"--content", [](AppOptions& o, const std::string& v) { o.contentDir = v; }},
        {"--screenshot", [](AppOptions& o, const std::string& v) { o.screenshotPath = v; }},
        {"--screenshot-dir",
         [](AppOptions& o, const std::string& v) { o.screenshotDirs.emplace_back(v); }},
        {"--ads",
         [](AppOptions& o, const std::string& v) {
             // The match is exact: "Off" or an added blank is refused, and o.ads is left as it
             // was.
             if (v == "simulated")
                 o.ads = AdsMode::Simulated;
             else if (v == "off")
                 o.ads = AdsMode::Off;
             else
                 throw UsageError("--ads takes simulated or off, not '" + v + "'");
         }},
        {"--frame-dt",
         [](AppOptions& o, const std::string& v) {
             // Two checks are needed: text that is not a finite number gives an empty optional,
             // while "0" and "-1" parse well and are refused by the comparison.
             auto dt = parseFiniteFloat(v);
             if (!dt || *dt <= 0.0f)
                 throw UsageError("--frame-dt takes seconds greater than 0, not '" + v + "'");
             o.frameDt = *dt;
         }},
        {"--frames",
         [](AppOptions& o, const std::string& v) {
             // 0 is accepted and stored as a set value, which differs from leaving the flag out:
             // an unset count means running until quit.
             auto n = parseInt32(v);
             if (!n || *n < 0)
                 throw UsageError("--frames takes a whole number of 0 or more, not '" + v + "'");
             o.frames = *n;
         }},
        {"--level",
         [](AppOptions& o, const std::string& v) {
             auto n = parseInt32(v);
             // Both ends are included, so 1 and 71 pass while 72 is refused. 0 is refused too,
             // although startScene 0 is the main menu; the menu is what a run gets without this
             // flag.
             if (!n || *n < 1 || *n > kLastLevel)
                 throw UsageError("--level takes a level number from 1 to " +
                                  std::to_string(kLastLevel) + ", not '" + v + "'");
             o.startScene = *n;
         }},
    };
    return flags;
}

}  // namespace

// A repeated flag overwrites its earlier value, except --screenshot-dir, which adds one folder
// each time. --help and --version only set a mark and the pass goes on, so "--help --bogus" still
// throws instead of printing the help.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--headless") {
            result.options.headless = true;
        } else if (flag == "--help" || flag == "-h") {
            result.help = true;
        } else if (flag == "--watch") {
            result.options.watch = true;
        } else if (flag == "--version") {
            result.version = true;
        } else if (flag == "--verbose") {
            result.options.verbose = true;
        } else if (flag == "--fullscreen" || flag == "--windowed") {
            const bool fullscreen = flag == "--fullscreen";
            // Only a contradiction throws. For "--windowed --windowed" the stored false equals the
            // new false and passes; for "--fullscreen --windowed" the stored true meets false and
            // fails.
            if (result.options.fullscreen && *result.options.fullscreen != fullscreen)
                throw UsageError("--fullscreen and --windowed exclude each other");
            result.options.fullscreen = fullscreen;
        } else if (auto it = valueFlags().find(flag); it != valueFlags().end()) {
            // An empty value counts as missing, because an empty path in AppOptions means that the
            // flag was not given. Any other next word is taken as the value, even one that looks
            // like a flag: "--script --headless" stores "--headless" as the script path and leaves
            // headless mode off.
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw UsageError(flag + " needs a value");
            // The increment steps over the value so that the loop does not read it as a flag. With
            // "--frames 5 --watch", i moves from 0 to 1 here, and the loop goes on at 2.
            it->second(result.options, args[++i]);
        } else {
            throw UsageError("unknown flag '" + flag + "'");
        }
    }
    // Tested only after all words are read, so --script may stand before --headless.
    if (!result.options.scriptPath.empty() && !result.options.headless)
        throw UsageError("--script needs --headless (a window takes no console commands)");
    // Applies only when --frames was not given: "--screenshot a.png --frames 30" keeps its 30.
    // Left unset, the count would mean running until quit.
    if (!result.options.screenshotPath.empty() && !result.options.frames)
        result.options.frames = 1;  // at least one frame has been drawn when the shot is taken
    return result;
}

}  // namespace app
