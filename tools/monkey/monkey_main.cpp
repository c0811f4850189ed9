// monkey: a seeded random player for the headless runner (tools/monkey/monkey.h).
// tools/monkey/run.sh runs it long, over many seeds; docs/monkey.md describes both.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/console/console.h"
#include "app/console/output.h"
#include "app/game_start.h"
#include "engine/log.h"
#include "engine/world.h"
#include "monkey/monkey.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: monkey [--seed N] [--events N] [--content DIR] [--replays DIR] [--script-out FILE]\n"
    "              [--hang-seconds S]\n"
    "Plays N random events (default 50000) headless from the main menu; exits 1 on a find.\n";

// The content and replay folders default to paths fixed when the program is built.
struct Options {
    std::uint64_t seed = 1;
    long long events = 50000;
    fs::path content = SWORDBOW_SOURCE_CONTENT;
    fs::path replays = SWORDBOW_REPLAYS_DIR;
    fs::path scriptOut;
    // Raised to at least 1 by parse(), so "--hang-seconds 0" does not switch the watch off.
    int hangSeconds = 120;
};

// Status 2 keeps a bad command line apart from a find (1) and a hang (3).
[[noreturn]] void usage(const std::string& why) {
    std::fprintf(stderr, "monkey: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// Accepts only a whole, non-negative number. For "12abc" stoll reads 2 of 5 characters, so the
// lengths differ and it is refused; text without digits or out of range throws and ends up with
// used at 0.
long long number(const std::string& text, const std::string& flag) {
    std::size_t used = 0;
    long long value = -1;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || value < 0)
        usage(flag + " takes a whole number, not \"" + text + "\"");
    return value;
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested first because help is the only option without a value.
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc)
            usage(arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg);
        // Takes the value and moves i past it, so the loop goes on with the next option.
        const std::string value = argv[++i];
        if (arg == "--seed")
            o.seed = static_cast<std::uint64_t>(number(value, arg));
        else if (arg == "--events")
            o.events = number(value, arg);
        else if (arg == "--content")
            o.content = value;
        else if (arg == "--replays")
            o.replays = value;
        else if (arg == "--script-out")
            o.scriptOut = value;
        else if (arg == "--hang-seconds")
            o.hangSeconds = static_cast<int>(std::max(1LL, number(value, arg)));
        else
            usage("unknown option " + arg);
    }
    return o;
}

// The last lines the game logged, for the report of a find.
class RecentLog {
public:
    void add(std::string_view line) {
        std::lock_guard lock(mutex_);
        // Stores its own copy of the text, as the view may not outlive the call. The 16th line
        // pushes out the oldest.
        lines_.emplace_back(line);
        if (lines_.size() > kKept) lines_.pop_front();
    }
    std::deque<std::string> lines() const {
        std::lock_guard lock(mutex_);
        // Returns a copy made under the lock, so the caller can walk it while more lines are
        // logged.
        return lines_;
    }

private:
    static constexpr std::size_t kKept = 15;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

// Ends the process when no event finishes for a while: a frame that never returns.
class HangWatch {
public:
    HangWatch(int seconds, std::function<void()> report)
        : seconds_(seconds), report_(std::move(report)), thread_([this] { watch(); }) {}
    ~HangWatch() {
        {
            // Setting stop_ under the mutex means the watcher cannot miss it between testing it
            // and going to sleep. The inner block gives the lock back before join(), since the
            // watcher needs it to wake up and leave.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // Takes no lock; the watcher only compares the count with the one it saw last.
    void progress() { ++ticks_; }

private:
    void watch() {
        std::unique_lock lock(mutex_);
        long long seen = ticks_;
        auto since = std::chrono::steady_clock::now();
        // wait_for returns stop_, so the body runs about once a second until the destructor asks
        // for the end.
        while (!wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stop_; })) {
            if (ticks_ != seen) {
                seen = ticks_;
                // Time is measured from the check that noticed progress, not from the event
                // itself, so a hang is reported up to a second or so late.
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(seconds_)) {
                report_();
                // The main thread is stuck and could never be joined, so the process ends without
                // running destructors. The report therefore has to flush what it writes.
                std::_Exit(3);
            }
        }
    }

    int seconds_;
    std::function<void()> report_;
    std::atomic<long long> ticks_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the members above exist
};

void printTail(const std::vector<std::string>& script, std::size_t count) {
    // Tested before subtracting, as the sizes are unsigned: 10 lines with a count of 30 start at
    // 0, 100 lines start at 70. The printed numbers start at 1, like Finding::event.
    const std::size_t from = script.size() > count ? script.size() - count : 0;
    std::fprintf(stderr, "last events:\n");
    for (std::size_t i = from; i < script.size(); ++i)
        std::fprintf(stderr, "  %6zu  %s\n", i + 1, script[i].c_str());
}

std::string sceneSummary(const std::vector<int>& scenes) {
    std::set<int> levels;
    int menus = 0;
    // The comma gives the insert branch an int, so both sides have the same type. Scenes 0, 3, 0,
    // 3, 5 give 5 starts, 2 of the main menu and 2 different levels.
    for (int s : scenes) s == 0 ? ++menus : (levels.insert(s), 0);
    return std::to_string(scenes.size()) + " scene starts (main menu " + std::to_string(menus) +
           ", " + std::to_string(levels.size()) + " different levels)";
}

}  // namespace

// Sets up a headless game, then steps the monkey until the event count is reached or something is
// found. Returns 0 for a run with no find and 1 for a find or an exception.
int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // Declared outside the try block, so it outlives the world and can still take lines logged
    // while that is torn down.
    RecentLog recent;
    engine::setLogSink([&recent](std::string_view line) { recent.add(line); });
    try {
        // A new data folder for each run keeps saved progress from changing what the same seed
        // does. A replay needs an empty one for the same reason.
        const support::TempDir data("monkey");
        app::AppOptions options;
        options.headless = true;
        options.contentDir = o.content;
        options.dataDir = data.path();
        std::ostringstream answers;
        app::ConsoleOutput output(answers);
        engine::World world(app::worldOptionsFor(options, app::FrontEnd::Headless));
        app::ConsoleContext ctx(world, options, output);
        app::startAds(options, world.content(), app::FrontEnd::Headless);
        // Loaded before the first event, so the recorded script starts from the main menu too.
        world.loadSceneNow(0);

        monkey::MonkeyOptions mo;
        mo.seed = o.seed;
        mo.replays = o.replays;
        monkey::Monkey player(ctx, mo);
        std::ofstream scriptOut;
        if (!o.scriptOut.empty()) scriptOut.open(o.scriptOut);
        // Number of script lines already in the file, so each call appends only the new ones; one
        // step can add many.
        std::size_t written = 0;
        const auto writeScript = [&] {
            if (!scriptOut.is_open()) return;
            for (; written < player.script().size(); ++written)
                scriptOut << player.script()[written] << '\n';
            scriptOut.flush();
        };
        // Declared after all that its report uses, so it is destroyed first and its thread has
        // ended before those go.
        HangWatch watch(o.hangSeconds, [&] {
            std::fprintf(stderr, "monkey: seed %llu: hang: no event finished in %d s\n",
                         static_cast<unsigned long long>(o.seed), o.hangSeconds);
            writeScript();
        });
        // Tested between steps, and a step may hold a whole recorded run or a search for the way
        // back, so the final count can pass the number asked for.
        while (player.events() < o.events) {
            const std::optional<monkey::Finding> found = player.step();
            // Ticks once per step, so the limit in seconds has to cover the longest step, not just
            // one event.
            watch.progress();
            // Written before the find is reported, so the file already ends with the event that
            // showed it.
            writeScript();
            // Empties the collected console answers, which would otherwise grow through the whole
            // run.
            answers.str("");
            if (!found) continue;
            std::fprintf(stderr, "monkey: seed %llu: after event %lld: %s\n",
                         static_cast<unsigned long long>(o.seed), found->event,
                         found->what.c_str());
            printTail(player.script(), 30);
            std::fprintf(stderr, "last log lines:\n");
            for (const std::string& line : recent.lines())
                std::fprintf(stderr, "  %s\n", line.c_str());
            if (o.scriptOut.empty())
                std::fprintf(stderr, "(--script-out FILE keeps the events as a console script)\n");
            else
                std::fprintf(stderr,
                             "replay: swordbow --headless --data-dir EMPTY_DIR --script %s\n",
                             o.scriptOut.string().c_str());
            return 1;
        }
        const monkey::Monkey::Counts& c = player.counts();
        std::printf(
            "monkey: seed %llu: %lld events, %s, %d end menus, %d pauses, %d ways back "
            "looked for; nothing found\n",
            static_cast<unsigned long long>(o.seed), player.events(),
            sceneSummary(player.scenesEntered()).c_str(), c.endMenus, c.pausePanels, c.waysBack);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "monkey: %s\n", e.what());
        return 1;
    }
}
