#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

/// What the live level's map says about it (its text properties "title" and "world"),
/// with the fallbacks for a map that says nothing: "Level N" and the world of N's range.
class LevelInfo final {
public:
    /// The six worlds in play order; each holds twelve levels, the last eleven.
    static constexpr std::string_view kWorlds[] = {"meadow", "forest",  "caves",
                                                   "castle", "volcano", "citadel"};
    static constexpr int kLevelsPerWorld = 12;

    /// The map's "title", or "Level N" for build index N.
    static std::string title(const engine::World& world);
    /// "Level N · title" (or only "Level N" without a title): the HUD's and end menu's line.
    static std::string heading(const engine::World& world);
    /// The map's "world" when it names one of kWorlds, else worldOf(N).
    static std::string_view world(const engine::World& world);
    /// The world of build index N by the ranges 1-12, 13-24, ... 61-71 (and beyond).
    static std::string_view worldOf(int buildIndex);
};
