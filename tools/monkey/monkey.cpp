/*
 * Plays the game by making up console lines and running them one by one. step() picks a random
 * event, and whenever that leaves a level about to start it may go on to play the level's recorded
 * run. Each line, wherever it comes from, passes through run(), which numbers and records it,
 * executes it and then calls check(). After too many events away from home, check() starts
 * findWayBack(), which itself calls run(), so a flag keeps the two from nesting. A Finding from
 * any depth is handed straight up to the caller of step().
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <exception>
#include <map>

#include "app/console/console.h"
#include "app/console/script.h"
#include "engine/entity.h"
#include "engine/scene/scene_library.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/player/replay_file.h"
#include "monkey/way_home.h"

namespace monkey {

namespace {

const char* const kAxisValues[] = {"-1", "-0.5", "0", "0.5", "1"};
const char* const kChannels[] = {"banner", "interstitial", "rewarded"};
const char* const kAdEvents[] = {"onAdLoaded", "onAdFailedToLoad",    "onAdOpened",   "onAdClosed",
                                 "onRewarded", "onAdLeftApplication", "somethingElse"};
const char* const kAdMessages[] = {"monkey", "no fill", "", "x y z"};
/// One in this many level starts plays the level's recorded winning run.
constexpr int kRecordedRunOdds = 8;

template <class T, std::size_t N>
constexpr int count(const T (&)[N]) {
    // An int, because below() takes and returns int.
    return static_cast<int>(N);
}

// A name the console can take as one word.
bool nameable(const std::string& name) {
    // The word is followed by "#K" in a press line, so a space, a tab or a '#' inside the name
    // would break it up. "Level 2", for one, is left out.
    return !name.empty() && name.find_first_of(" \t#") == std::string::npos && name[0] != '@' &&
           name != "*";
}

// Yes to "Quit Swordbow?" ends the game as the player asked; a stopped game is no fault.
bool quitsTheGame(const engine::Entity& button) {
    // The button must sit exactly two levels under "QuitPrompt"; a "Yes" in another prompt may
    // still be pressed.
    const engine::Entity* box = button.parent();
    const engine::Entity* prompt = box ? box->parent() : nullptr;
    return button.name() == "Yes" && prompt && prompt->name() == "QuitPrompt";
}

// The console's word for an entity: NAME#K, K its place among the entities of that name.
std::string wordFor(const engine::World& world, const engine::Entity& target) {
    // Places start at 1, since the target is counted before the loop stops. With entities Play,
    // Back, Play, the second Play becomes "Play#2".
    int k = 0;
    for (const auto& e : world.entities()) {
        if (e->name() == target.name()) ++k;
        if (e.get() == &target) break;
    }
    return target.name() + "#" + std::to_string(k);
}

}  // namespace

// The seed is read from options_, not from the moved-from parameter, which works because options_
// is declared before rng_.
Monkey::Monkey(app::ConsoleContext& ctx, MonkeyOptions options)
    : ctx_(ctx), options_(std::move(options)), rng_(options_.seed) {}

std::optional<Finding> Monkey::run(const std::string& line) {
    // Counted and recorded before it runs, so a line that throws is the last one in the script and
    // the Finding carries its number.
    ++events_;
    script_.push_back(line);
    engine::World& world = ctx_.world();
    const std::uint64_t framesBefore = world.frameCount();
    try {
        // The event number is capped at 2^30 so that it fits an int on very long runs.
        app::runConsoleLine(ctx_, line, static_cast<int>(std::min<long long>(events_, 1 << 30)));
    } catch (const std::exception& e) {
        return Finding{"\"" + line + "\" failed: " + e.what(), events_};
    }
    // A frames line must advance the counter by exactly what it asked: "frames 30" at frame 100
    // has to end at 130. "frames 0" passes when nothing moved.
    if (line.rfind("frames ", 0) == 0) {
        const std::uint64_t asked = std::stoull(line.substr(7));
        if (world.frameCount() != framesBefore + asked)
            return Finding{"hang: \"" + line + "\" ran " +
                               std::to_string(world.frameCount() - framesBefore) + " frames",
                           events_};
    }
    return check();
}

std::optional<Finding> Monkey::check() {
    engine::World& world = ctx_.world();
    // Only a change of index is noted, so restarting the scene already being played adds no entry.
    if (world.currentBuildIndex() != lastScene_) {
        lastScene_ = world.currentBuildIndex();
        scenesEntered_.push_back(lastScene_);
    }
    // Counts the moments a panel goes from hidden to shown, not the events it stays up. A panel
    // missing from the scene counts as hidden, so it is counted again when it next appears.
    const auto shownNow = [&](const char* name, bool& was, int& counter) {
        const engine::Entity* e = world.findByName(name);
        const bool now = e && e->activeInHierarchy();
        if (now && !was) ++counter;
        was = now;
    };
    shownNow("EndMenu", endMenuShown_, counts_.endMenus);
    shownNow("PausePanel", pausePanelShown_, counts_.pausePanels);
    if (frozenWithoutPausePanel(world))
        return Finding{"soft-lock: time scale 0 in scene " + std::to_string(lastScene_) +
                           " with no pause panel showing",
                       events_};
    stray_ = atHome(world) ? 0 : stray_ + 1;
    // With the default limit of 600 the search starts at the 601st event in a row away from home.
    // The flag stops the events of the search from starting another search inside it.
    if (stray_ > options_.strayLimit && !lookingForWayBack_) return findWayBack();
    return std::nullopt;
}

std::vector<std::string> Monkey::clickableButtons() const {
    std::vector<std::string> words;
    const engine::World& world = ctx_.world();
    for (const auto& e : world.entities()) {
        const auto* button = e->get<engine::Button>();
        // Quit's "Yes" is left out because pressing it would end the run early.
        if (button && button->clickable() && nameable(e->name()) && !quitsTheGame(*e))
            words.push_back(wordFor(world, *e));
    }
    return words;
}

std::optional<Finding> Monkey::findWayBack() {
    // Every button in turn, the back key, and time for a fall or a delayed call: one of
    // them has to lead back within the limit.
    const long long start = events_;
    ++counts_.waysBack;
    // Clears the flag on each way out of the search, including the early returns, so that later
    // searches can start.
    struct Looking {
        bool& flag;
        explicit Looking(bool& f) : flag(f) { flag = true; }
        ~Looking() { flag = false; }
    } looking(lookingForWayBack_);
    const auto home = [&] { return atHome(ctx_.world()); };
    while (events_ - start < options_.wayBackLimit) {
        // The list is made once per round; buttons that appear during the round wait for the next
        // one.
        for (const std::string& button : clickableButtons()) {
            for (const std::string& line : {"press " + button, std::string("frames 3")})
                if (auto found = run(line)) return found;
            if (home()) return std::nullopt;
            // Leaves only the button loop. The four lines below still run, so the count in the
            // message can go slightly past the limit.
            if (events_ - start >= options_.wayBackLimit) break;
        }
        for (const char* line : {"down Back", "frames 3", "axis Horizontal 0", "frames 120"}) {
            if (auto found = run(line)) return found;
            if (home()) return std::nullopt;
        }
    }
    const engine::World& world = ctx_.world();
    std::string buttons;
    for (const std::string& b : clickableButtons()) buttons += " " + b;
    return Finding{
        "soft-lock: no button, key or fall led back to a playable level or the main "
        "menu in " +
            std::to_string(events_ - start) + " events (scene " +
            std::to_string(world.currentBuildIndex()) + ", time scale " +
            std::to_string(world.timeScale()) +
            ", buttons:" + (buttons.empty() ? " none" : buttons) + ")",
        events_};
}

std::string Monkey::pressSomeButton() {
    const std::vector<std::string> buttons = clickableButtons();
    // With nothing to press, a frame passes instead, so that the event still moves the game on.
    if (buttons.empty()) return "frames 1";
    return "press " + buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))];
}

std::string Monkey::randomEvent() {
    engine::World& world = ctx_.world();
    const bool inMenu = world.currentBuildIndex() == 0;
    // One draw from 0 to 99 is cut into bands by rising limits, so the order of the tests matters.
    // In a level 0-21 press, 22-35 set the axis, 36-47 jump, 48-50 go back and 51-84 let up to 30
    // frames pass. In the menu presses take 0-49.
    const int r = below(100);
    // The main menu is buttons above all; a level is moving, jumping and fighting.
    const int press = inMenu ? 50 : 22;
    if (r < press) return pressSomeButton();
    if (r < press + (inMenu ? 2 : 14))
        return std::string("axis Horizontal ") + kAxisValues[below(count(kAxisValues))];
    if (r < press + (inMenu ? 4 : 26)) return "down Jump";
    if (r < press + (inMenu ? 7 : 29)) return "down Back";
    if (r < 85) return "frames " + std::to_string(1 + below(30));
    if (r < 89)
        return std::string("ads event ") + kChannels[below(count(kChannels))] + " " +
               kAdEvents[below(count(kAdEvents))] + " " + kAdMessages[below(count(kAdMessages))];
    if (r < 91) return "ads complete";
    if (r < 93)
        return std::string("ads ready ") + (below(2) ? "interstitial" : "rewarded") +
               (below(2) ? " true" : " false");
    // Any level, as a player who has them all open would start it; only from where a
    // player could leave, so that the clock is running.
    if (r < (inMenu ? 97 : 94) && atHome(world))
        return "load " + std::to_string(below(world.library().buildCount()));
    return "frames " + std::to_string(1 + below(5));
}

std::optional<Finding> Monkey::playRecordedRun(int level) {
    const std::filesystem::path file = options_.replays / replays::replayFileName(level);
    // A level without a recording is no fault: the monkey simply carries on with random events.
    if (options_.replays.empty() || !std::filesystem::exists(file)) return std::nullopt;
    const replays::Replay replay = replays::readReplay(file);
    // The level starts in the first frame, so the run begins from its spawn as recorded
    // (with whatever health and arrows the monkey has left).
    engine::World& world = ctx_.world();
    // Looked up anew for each press, since the HUD exists only once the level has loaded. If it is
    // missing, "frames 0" stands in and changes nothing.
    const auto hudButton = [&](const char* name) -> std::string {
        const engine::Entity* hud = world.findByName("LevelHud");
        const engine::Entity* button = hud ? hud->child(name) : nullptr;
        return button ? "press " + wordFor(world, *button) : "frames 0";
    };
    // Differs from -1, 0 and 1, so a recording that begins with any of these sends its axis at
    // once and replaces what the monkey was holding.
    int axis = 2;
    for (const replays::FrameInput& input : replay.inputs) {
        std::vector<std::string> lines;
        // An axis line is sent only on a change: inputs 1, 1, 0 send it for the first and the
        // third frame.
        if (input.axis != axis)
            lines.push_back("axis Horizontal " + std::to_string(axis = input.axis));
        if (input.jump) lines.push_back("down Jump");
        if (input.sword) lines.push_back(hudButton("Sword"));
        if (input.bow) lines.push_back(hudButton("Bow"));
        lines.push_back("frames 1");
        for (const std::string& line : lines)
            if (auto found = run(line)) return found;
        // Once the level is left, or is about to be, the remaining inputs would be played into
        // another scene.
        if (world.currentBuildIndex() != level || world.pendingLoad()) break;
    }
    return std::nullopt;
}

std::optional<Finding> Monkey::step() {
    if (auto found = run(randomEvent())) return found;
    // A level is about to start: sometimes play it through to its end menu.
    const std::optional<int> next = ctx_.world().pendingLoad();
    // Index 0 is the main menu, which has no run to play. The odds are drawn only when a level is
    // pending.
    if (next && *next != 0 && below(kRecordedRunOdds) == 0) return playRecordedRun(*next);
    return std::nullopt;
}

}  // namespace monkey
