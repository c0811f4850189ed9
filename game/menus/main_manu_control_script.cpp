/*
 * Turns one progress number into the state of the level buttons. `onStart` has `testfunction` take
 * that number from the store, while `rewardsystem` passes its own count. The reward is not written
 * to the store, so the next `onStart` goes back to the stored progress.
 */
#include "game/menus/main_manu_control_script.h"

#include <string>

#include "engine/store.h"
#include "engine/world.h"
#include "game/ads/ad_manager_admob.h"
#include "game/menus/level_control_script.h"

SB_REGISTER(MainManuControlScript)
void MainManuControlScript::describe(engine::Reflect<MainManuControlScript>& r) {
    using Self = MainManuControlScript;
    // Field names count from 1 and slots from 0; `k` is captured by value so that each accessor
    // keeps its own slot.
    for (int k = 1; k <= kButtonCount; ++k)
        r.fieldAt<engine::Handle<engine::Button>>(
            ("levelButton" + std::to_string(k)).c_str(),
            [k](Self& s) -> engine::Handle<engine::Button>& { return s.levelButtons_[k - 1]; });
    r.field("levelPassed", &Self::levelPassed)
        .field("count", &Self::count)
        .method("rewardsystem", &Self::rewardsystem)
        .method("levelToLoad", &Self::levelToLoad);
}

void MainManuControlScript::onStart() { testfunction(count, false); }

void MainManuControlScript::testfunction(std::int32_t rewardused, bool called) {
    if (!called) rewardused = world().store().getInt(LevelControlScript::kProgressKey, 0);
    levelPassed = rewardused;
    // Closing all buttons first lets a lower progress value also close what an earlier call
    // opened.
    for (auto& button : levelButtons_)
        if (button) button->interactable = false;
    // 70 opens every button, as 69 does; anything outside 1 to 70 opens none.
    const int n = levelPassed == 70 ? kButtonCount : levelPassed;
    if (n < 1 || n > kButtonCount) return;
    for (int k = 0; k < n; ++k)
        if (levelButtons_[k]) levelButtons_[k]->interactable = true;
}

void MainManuControlScript::rewardsystem() {
    AdManagerAdmob::requestRewarded();
    // The ad is requested even when no unlock follows. With progress 5 and count 0, a press sets
    // the progress to 10, not 15, and the next press stops here.
    if (!rewardUnlocks()) return;
    count += kRewardStep;
    testfunction(count, true);
}

void MainManuControlScript::levelToLoad(std::int32_t level) {
    world().setTimeScale(1.0f);
    AdManagerAdmob::requestInterstitial();
    world().loadScene(level);
}
