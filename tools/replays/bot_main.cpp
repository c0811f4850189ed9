// replay_bot: finds a winning run of each level asked for, checks that it plays back
// the same twice, and writes it as tests/replays/levelNN.replay. tools/replays/record.sh
// is the command to use; docs/replays.md describes both.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "adnet/sdk.h"
#include "engine/log.h"
#include "engine/scene/scene_library.h"
#include "replays/bot.h"
#include "replays/level_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Reads levels from the command line and, for each in turn, searches for a winning run, plays it
// back as a check and writes it to the output folder. The whole command line is parsed first, and
// a bad argument ends the process there with code 2. The levels share one set of world options and
// one temporary data folder. A level without a usable run is reported and the next one still
// starts, while an exception ends the whole job; either way the exit code is 1.
constexpr const char* kUsage =
    "usage: replay_bot [--content DIR] [--out DIR] [--tries N] LEVEL|FIRST-LAST ...\n"
    "Records a winning run of each level as OUT/levelNN.replay (default OUT: tests/replays).\n";

struct Options {
    fs::path content = SWORDBOW_SOURCE_CONTENT;
    fs::path out = SWORDBOW_REPLAYS_DIR;
    replays::BotLimits limits;
    std::vector<int> levels;
};

[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "replay_bot: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// std::stoi stops at the first character it cannot use, so the count it read is compared with the
// whole length: "12x" reads 2 of 3 characters and is refused. Text with no number, or one too big
// for an int, throws, and clearing `used` sends it to the same message.
int number(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 1)
        usage(what + " \"" + text + "\" is not a number of 1 or more");
    return value;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            // Moves the loop's own index on, so that the value is not read again as a level or an
            // option.
            return argv[++i];
        };
        if (arg == "--content")
            o.content = value();
        else if (arg == "--out")
            o.out = value();
        else if (arg == "--tries")
            o.limits.maxTries = number(value(), "--tries");
        else if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (!arg.empty() && arg[0] == '-')
            usage("unknown option " + arg);
        else {
            // "3-7" gives levels 3 to 7; "5" has no dash, so first and last are both 5. "3-"
            // leaves an empty text, which number() refuses. An argument that starts with a dash
            // never gets here.
            const std::size_t dash = arg.find('-');
            const int first = number(arg.substr(0, dash), "the level");
            const int last =
                dash == std::string::npos ? first : number(arg.substr(dash + 1), "the level");
            if (last < first) usage("the range " + arg + " runs backwards");
            for (int level = first; level <= last; ++level) o.levels.push_back(level);
        }
    }
    if (o.levels.empty()) usage("name the levels to record");
    return o;
}

// Returns whether the level's replay was written.
bool record(const Options& o, const engine::WorldOptions& world, int level) {
    const replays::BotResult found = replays::findWinningRun(world, level, o.limits);
    if (!found.replay) {
        std::printf(
            "level %2d: no win found in %d tries (closest %.0f cells from the end line), %d "
            "deaths\n",
            level, found.tries, found.bestDistance, found.deaths);
        return false;
    }
    const replays::Replay& replay = *found.replay;
    // A replay is only worth keeping if it plays back the same, every time.
    for (int pass = 0; pass < 2; ++pass) {
        const replays::PlaybackResult back = replays::playBack(world, replay);
        if (back.outcome != replays::LevelRun::Outcome::Won || back.state.hash() != replay.hash) {
            std::printf(
                "level %2d: the winning run does not play back the same: it ended in %s, the "
                "search in %s\n",
                level, back.state.text().c_str(), replay.end.text().c_str());
            return false;
        }
    }
    // The passes above keep nothing, so one more play supplies the in-ground counts, which the
    // search does not return.
    const replays::PlaybackResult back = replays::playBack(world, replay);
    const fs::path file = o.out / replays::replayFileName(level);
    replays::writeReplay(file, replay);
    // A win comes only from a step, so the frame count is at least 1 here; 30 of 600 frames give
    // 5.0.
    const auto share = [&](int frames) { return 100.0 * frames / replay.end.frames; };
    std::string most;
    if (!back.mostInGround.first.empty())
        most = " (most " + back.mostInGround.first + " " +
               std::to_string(static_cast<int>(share(back.mostInGround.second) + 0.5)) + "%)";
    std::printf(
        "level %2d: won in %6.2f s, %4d deaths, %5d tries, enemies in ground %4.1f%%%s -> %s\n",
        level, replay.end.frames * replays::kFrameDt, found.deaths, found.tries,
        share(back.framesWithEnemyInGround), most.c_str(), file.string().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    try {
        // The game's own log lines (ad requests, warnings) would drown the results.
        engine::setLogSink([](std::string_view) {});
        adnet::Sdk::instance().useNetwork(adnet::Network::Headless);
        const support::TempDir data("replay_bot");
        const engine::WorldOptions world{o.content, data.path()};
        fs::create_directories(o.out);
        bool all = true;
        for (int level : o.levels) {
            // record() stands left of && so that it runs even after a failed level; the other way
            // round, the first failure would skip the rest.
            all = record(o, world, level) && all;
            std::fflush(stdout);
        }
        return all ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "replay_bot: %s\n", e.what());
        return 1;
    }
}
