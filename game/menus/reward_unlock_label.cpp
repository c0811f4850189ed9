/*
 * Picks the label's words with `rewardUnlocks`, the same test `rewardsystem` makes before it
 * grants, so the promise and the effect change together when the shown progress reaches 10.
 */
#include "game/menus/reward_unlock_label.h"

#include "game/menus/main_manu_control_script.h"

SB_REGISTER(RewardUnlockLabel)
void RewardUnlockLabel::describe(engine::Reflect<RewardUnlockLabel>& r) {
    r.field("levelSelect", &RewardUnlockLabel::levelSelect)
        .field("label", &RewardUnlockLabel::label)
        .field("unlockText", &RewardUnlockLabel::unlockText)
        .field("watchText", &RewardUnlockLabel::watchText);
}

void RewardUnlockLabel::onUpdate() {
    label->text = levelSelect->rewardUnlocks() ? unlockText : watchText;
}
