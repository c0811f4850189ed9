/*
 * Compares the hero's position with two limits each frame: reaching the lower one reloads the
 * current scene, reaching the end line opens the menu and reports the win to LevelControlScript.
 */
#include "game/player/player.h"

#include "engine/world.h"
#include "game/menus/level_control_script.h"

SB_REGISTER(Player)
void Player::describe(engine::Reflect<Player>& r) {
    r.field("count", &Player::count)
        .field("gameOverUI", &Player::gameOverUI)
        .fieldAt<std::int32_t>("playerStats.Health",
                               [](Player& p) -> std::int32_t& { return p.playerStats->Health; })
        .method("END", &Player::END);
}

void Player::onUpdate() {
    // Both checks run in the same frame: a fall past the end line also wins.
    if (entity().position().y <= static_cast<float>(fallBoundary))
        world().loadScene(world().currentBuildIndex());
    if (entity().position().x >= kEndLine) END();
}

void Player::END() {
    count = world().currentBuildIndex();
    // Each handle is tested on its own, so a scene without a menu still reports the win.
    if (engine::Entity* menu = gameOverUI.get()) menu->setActive(true);
    if (LevelControlScript* level = LevelControlScript::instance.get()) level->youWin();
}
