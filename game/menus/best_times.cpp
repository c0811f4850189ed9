/*
 * Keeps one number per build index; `record` goes through `read`, so a stored zero or negative
 * time never blocks a new best.
 */
#include "game/menus/best_times.h"

#include <cstdio>

#include "engine/store.h"

std::string BestTimes::key(int buildIndex) { return "BestTimeMs" + std::to_string(buildIndex); }

std::optional<int> BestTimes::read(const engine::Store& store, int buildIndex) {
    const std::optional<int> ms = store.find(key(buildIndex));
    if (!ms || *ms <= 0) return std::nullopt;
    return ms;
}

bool BestTimes::record(engine::Store& store, int buildIndex, int ms) {
    const std::optional<int> best = read(store, buildIndex);
    // A tie is no new best: with 23450 stored, 23450 returns false and 23449 is stored.
    if (best && *best <= ms) return false;
    store.setInt(key(buildIndex), ms);
    return true;
}

std::string BestTimes::format(int ms) {
    const int hundredths = ms / 10;
    char text[32];
    // Digits are cut, not rounded: 83456 ms is 8345 hundredths, which gives 1, 83 % 60 = 23 and
    // 45, so "1:23.45".
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}
