#include "game/menus/level_control_script.h"

#include "engine/audio/sound.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/menus/level_clock.h"

engine::Handle<LevelControlScript> LevelControlScript::instance;

SB_REGISTER(LevelControlScript)
void LevelControlScript::describe(engine::Reflect<LevelControlScript>& r) {
    r.field("sceneIndex", &LevelControlScript::sceneIndex)
        .field("levelPassed", &LevelControlScript::levelPassed)
        .method("youWin", &LevelControlScript::youWin)
        .method("loadMainMenu", &LevelControlScript::loadMainMenu);
    // Read by the console: `get LevelControlScript.instance` names the keeper's entity.
    r.staticField("instance", &LevelControlScript::instance);
}

void LevelControlScript::onStart() {
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        world().destroy(entity());
    sceneIndex = world().currentBuildIndex();
    levelPassed = world().store().getInt(kProgressKey, 0);
}

void LevelControlScript::youWin() {
    // The first call of a visit is the moment of the win; the later ones only repeat it.
    if (!won_) {
        won_ = true;
        engine::Sound::play("win");
        if (auto* clock = entity().get<LevelClock>()) clock->finish();
    }
    if (sceneIndex == kLastLevel) {
        invoke("loadMainMenu", 1.0f);
        return;
    }
    if (levelPassed < sceneIndex) world().store().raiseInt(kProgressKey, sceneIndex);
}

void LevelControlScript::loadMainMenu() { world().loadScene(0); }
