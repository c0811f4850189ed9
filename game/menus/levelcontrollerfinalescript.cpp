#include "game/menus/levelcontrollerfinalescript.h"

#include "engine/world.h"

SB_REGISTER(LEVELCONTROLLERFINALESCRIPT)
void LEVELCONTROLLERFINALESCRIPT::describe(engine::Reflect<LEVELCONTROLLERFINALESCRIPT>& r) {
    using Self = LEVELCONTROLLERFINALESCRIPT;
    // levelcompleted is left out on purpose: it starts at 0 with every visit of the
    // scene, so no scene file may set it.
    r.field("sceneIndex", &Self::sceneIndex)
        .field("b3", &Self::b3)
        .field("b4", &Self::b4)
        .field("b5", &Self::b5)
        .field("b6", &Self::b6)
        .method("LevelComplete", &Self::LevelComplete)
        .method("CheckIfCompleted", &Self::CheckIfCompleted);
}

void LEVELCONTROLLERFINALESCRIPT::LevelComplete() {
    sceneIndex = world().currentBuildIndex();
    levelcompleted[0] = 1;
}

void LEVELCONTROLLERFINALESCRIPT::CheckIfCompleted() {
    if (levelcompleted[0] == 1 && b3) b3->interactable = true;
}
