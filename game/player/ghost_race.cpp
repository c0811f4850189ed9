/*
 * Replays the stored best run as a sprite that copies the hero's active skin. onStart loads the
 * path and creates the ghost, onFixedUpdate advances the step count, and onUpdate turns that count
 * into a place between two recorded points. With no run or no skin to copy, path_ stays empty and
 * the other two do nothing.
 */
#include "game/player/ghost_race.h"

#include "engine/content/files_read.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_library.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/menus/player_settings.h"
#include "game/player/best_run_file.h"
#include "game/player/player.h"

namespace {

// Pale blue and 55% opaque: plainly not the player, with the world showing through.
constexpr const char* kGhostTint = "#8CB0D0FF";
// Between the enemies (-2) and the hero (0).
constexpr int kGhostOrder = -1;

}  // namespace

SB_REGISTER(GhostRace)
void GhostRace::describe(engine::Reflect<GhostRace>&) {}

std::optional<replays::Replay> GhostRace::runToShow() const {
    const BestRunFile file(world().store().file().parent_path(), world().currentBuildIndex());
    std::optional<replays::Replay> run = file.read();
    if (!run) return std::nullopt;
    const engine::FilesRead* files =
        world().hasLibrary() ? world().library().builtFiles() : nullptr;
    if (!files || run->levelFiles != files->fingerprint()) {
        file.drop("the level changed since it was won");
        return std::nullopt;
    }
    // The empty test must come first, as back() needs an element. A last point exactly on the end
    // line passes.
    if (run->path.empty() || run->path.back().x < Player::kEndLine) {
        file.drop("its path does not reach the end line");
        return std::nullopt;
    }
    return run;
}

void GhostRace::onStart() {
    if (!player_settings::read(world().store(), player_settings::kGhosts)) return;
    std::optional<replays::Replay> run = runToShow();
    const engine::Entity* hero = world().findByName("PlayerMovement");
    const engine::Entity* skins = hero ? hero->find("Skins") : nullptr;
    const engine::SpriteRenderer* look = nullptr;
    // With several active skins the last one decides; if it has no renderer, there is no ghost.
    for (const engine::Entity* skin : skins ? skins->children() : std::vector<engine::Entity*>{})
        if (skin->activeSelf()) look = skin->get<engine::SpriteRenderer>();
    if (!run || !look) return;
    path_ = std::move(run->path);
    engine::Entity& ghost = world().createEntity(kGhostName);
    auto& sprite = ghost.add<engine::SpriteRenderer>();
    sprite.sprite = look->sprite;
    sprite.color = kGhostTint;
    sprite.sortingOrder = kGhostOrder;
    ghost_ = ghost.handle();
    // Gives the new sprite its first position and frame without waiting for the next update.
    onUpdate();
}

void GhostRace::onFixedUpdate() {
    if (!path_.empty()) ++steps_;
}

void GhostRace::onUpdate() {
    engine::Entity* ghost = ghost_.get();
    if (!ghost) return;
    // Past the end line the run is over; switched off in Options (the pause menu's) it
    // goes at once.
    if (steps_ >= path_.size() || world().store().find(player_settings::kGhosts.key) == 0) {
        world().destroy(*ghost);
        ghost_ = {};
        return;
    }
    const replays::PathPoint& to = path_[steps_];
    // Step 0 has no earlier point, so both ends are the same and the ghost stands still.
    const replays::PathPoint& from = path_[steps_ == 0 ? 0 : steps_ - 1];
    const float f = world().stepFraction();
    // Facing and frame cannot be blended, so they switch halfway, while position glides: from x
    // 2.0 to 2.4 at fraction 0.25 gives 2.1.
    const replays::PathPoint& shown = f < 0.5f ? from : to;
    ghost->setPosition({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f, 0.0f});
    ghost->setLocalScale({shown.facingLeft ? -1.0f : 1.0f, 1.0f, 1.0f});
    if (auto* sprite = ghost->get<engine::SpriteRenderer>()) sprite->frame = shown.frame;
}
