#pragma once

// A seeded random player for the headless runner. Every event is one console line, so
// a run's events are a script that plays it again (`swordbow --headless --script`). It
// presses the interactable buttons of the current scene, holds the axis, jumps, presses
// the back key, lets time pass, sends ad events and completions, now and then starts a
// level of its choosing, and sometimes plays a level's recorded winning run to reach
// its end. After every event it checks that the frames went on and that the game is not
// frozen without a pause panel; when it has been away from a playable level and the
// main menu for long, it looks for the way back, and finding none is a soft-lock.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace app {
class ConsoleContext;
}

namespace monkey {

struct MonkeyOptions {
    std::uint64_t seed = 1;
    /// Events away from home before the monkey looks for the way back.
    int strayLimit = 600;
    /// Events the search for the way back may take before it is a soft-lock.
    int wayBackLimit = 400;
    /// Folder of the levels' recorded winning runs; empty: none are played.
    std::filesystem::path replays;
};

/// What went wrong, with the events that led there.
struct Finding {
    std::string what;
    long long event = 0;  ///< 1-based number of the event after which it was seen
};

class Monkey {
public:
    Monkey(app::ConsoleContext& ctx, MonkeyOptions options);

    /// Makes and runs one event (or a recorded run's worth), then checks the state.
    std::optional<Finding> step();

    long long events() const { return events_; }
    /// Every line run so far, as a console script.
    const std::vector<std::string>& script() const { return script_; }
    /// Build index of every scene entered, in order.
    const std::vector<int>& scenesEntered() const { return scenesEntered_; }
    /// What the run went through: end-of-level menus and pause panels shown, and how
    /// often the monkey had to look for the way back.
    struct Counts {
        int endMenus = 0, pausePanels = 0, waysBack = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    std::optional<Finding> run(const std::string& line);
    std::optional<Finding> check();
    std::optional<Finding> findWayBack();
    std::string randomEvent();
    std::string pressSomeButton();
    std::vector<std::string> clickableButtons() const;
    std::optional<Finding> playRecordedRun(int level);
    int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }

    app::ConsoleContext& ctx_;
    MonkeyOptions options_;
    std::mt19937_64 rng_;
    long long events_ = 0;
    int stray_ = 0;
    int lastScene_ = -1;
    bool lookingForWayBack_ = false;
    bool endMenuShown_ = false, pausePanelShown_ = false;
    Counts counts_;
    std::vector<std::string> script_;
    std::vector<int> scenesEntered_;
};

}  // namespace monkey
