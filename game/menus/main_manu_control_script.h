#pragma once

#include <array>
#include <cstdint>

#include "engine/reflect.h"
#include "engine/ui/button.h"

/// The level select: makes the first n of 69 level buttons available from the stored
/// progress, grants a ten-level unlock for one visit, and loads a chosen level.
class MainManuControlScript final : public engine::Component {
    SB_COMPONENT(MainManuControlScript)
public:
    static constexpr int kButtonCount = 69;
    /// Rewards unlock up to this many levels for the rest of the visit.
    static constexpr std::int32_t kRewardStep = 10;

    void onStart() override;
    /// Sets the level buttons from a progress value; with `called` false from the store.
    void testfunction(std::int32_t rewardused, bool called);
    void rewardsystem();
    /// A reward press would grant the unlock: the shown progress is 9 or less.
    bool rewardUnlocks() const { return levelPassed < kRewardStep; }
    /// Loads the scene with this build index at normal speed, after an interstitial request.
    void levelToLoad(std::int32_t level);

private:
    std::array<engine::Handle<engine::Button>, kButtonCount> levelButtons_;
    std::int32_t levelPassed = 0;
    std::int32_t count = 0;
};
