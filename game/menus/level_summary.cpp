/*
 * Fills the end-of-level menu afresh on each update. The build index picks which of the two panels
 * shows, and the keeper's entity leads to the LevelClock, from which timesLine builds the result.
 * Without a keeper or clock the heading is still written and the times stay empty.
 */
#include "game/menus/level_summary.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/menus/best_times.h"
#include "game/menus/level_clock.h"
#include "game/menus/level_control_script.h"
#include "game/menus/level_info.h"
#include "game/menus/menu_common.h"

namespace {

void setText(const engine::EntityHandle& label, const std::string& words) {
    if (engine::Entity* e = label.get())
        if (auto* text = e->get<engine::Text>(); text && text->text != words) text->text = words;
}

// "-1.20 s": this run against the best before it, in seconds to a hundredth.
std::string againstBest(int runMs, int bestMs) {
    // A run of 22250 ms against 23450 gives 1200 / 10 = 120 hundredths, so "-1.20 s"; an equal
    // time gives "+0.00 s".
    const int hundredths = std::abs(runMs - bestMs) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%c%d.%02d s", runMs < bestMs ? '-' : '+', hundredths / 100,
                  hundredths % 100);
    return text;
}

std::string timesLine(const LevelClock* clock) {
    // This must come first: the times below are dereferenced unchecked, on the strength of a
    // finished run.
    if (!clock || !clock->finished()) return "";
    const int runMs = *clock->runMs();
    std::string line = "TIME " + BestTimes::format(runMs) + "   ";
    line += clock->newBest() ? "NEW BEST!" : "BEST " + BestTimes::format(*clock->bestMs());
    if (const std::optional<int> before = clock->previousBestMs())
        line += "   " + againstBest(runMs, *before);
    return line;
}

}  // namespace

SB_REGISTER(LevelSummary)
void LevelSummary::describe(engine::Reflect<LevelSummary>& r) {
    r.field("panel", &LevelSummary::panel)
        .field("finishPanel", &LevelSummary::finishPanel)
        .field("heading", &LevelSummary::heading)
        .field("times", &LevelSummary::times)
        .field("finishTimes", &LevelSummary::finishTimes);
}

void LevelSummary::onUpdate() {
    const bool last = world().currentBuildIndex() == LevelControlScript::kLastLevel;
    menus::setActive(panel, !last);
    menus::setActive(finishPanel, last);
    const LevelControlScript* level = LevelControlScript::instance.get();
    const LevelClock* clock = level ? level->entity().get<LevelClock>() : nullptr;
    setText(heading, LevelInfo::heading(world()));
    const std::string line = timesLine(clock);
    // Only the label on the panel being shown is written.
    setText(last ? finishTimes : times, line);
}
