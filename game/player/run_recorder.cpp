/*
 * Gathers one visit of a level in two lists, an input for each frame and a hero point for each
 * fixed step, until keepIfBest closes the recording through kept_. That call completes the last
 * frame, compares the time with the stored best run and, if the new run wins, packs both lists
 * into a Replay for BestRunFile. Button taps arrive between frames as flags, which the next
 * recorded input takes and clears.
 */
#include "game/player/run_recorder.h"

#include "engine/content/files_read.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_library.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/best_run_file.h"
#include "game/player/player.h"
#include "game/player/player_movement.h"

namespace {

constexpr const char* kHeroName = "PlayerMovement";
constexpr const char* kEnemyTag = "Enemy";
// A pad's stick tilted past half way counts as held, as the replay holds only -1, 0, 1.
constexpr float kAxisHeld = 0.5f;

struct Tap {
    const char* button;
    const char* method;
};
// Paths below the HUD entity, each with the method its click calls; the method names must match
// those registered in describe.
constexpr Tap kTaps[] = {{"TouchControls/Sword", "SwordTapped"},
                         {"TouchControls/Bow", "BowTapped"}};

}  // namespace

SB_REGISTER(RunRecorder)
void RunRecorder::describe(engine::Reflect<RunRecorder>& r) {
    r.method("SwordTapped", &RunRecorder::SwordTapped).method("BowTapped", &RunRecorder::BowTapped);
}

void RunRecorder::onStart() {
    const engine::Entity* hud = world().findByName("LevelHud");
    // Without the HUD or a button the loop goes on, and taps on that button are not recorded.
    for (const Tap& tap : kTaps) {
        engine::Entity* button = hud ? hud->find(tap.button) : nullptr;
        if (auto* b = button ? button->get<engine::Button>() : nullptr)
            b->onClick.bindings.push_back({entity().handle(), "RunRecorder", tap.method, {}});
    }
}

engine::Entity* RunRecorder::hero() {
    // A hero respawned after a death goes on with the run.
    if (!hero_)
        if (engine::Entity* found = world().findByName(kHeroName)) hero_ = found->handle();
    return hero_.get();
}

void RunRecorder::onUpdate() {
    if (!kept_) recordInput();
}

void RunRecorder::recordInput() {
    // A recording that reaches the cap is cut short, and keepIfBest refuses it for that reason.
    if (inputs_.size() >= replays::kMaxFrames) return;
    recordedFrame_ = world().frameCount();
    const engine::Input& input = world().input();
    const float axis = input.axis(engine::kHorizontalAxis);
    replays::FrameInput frame;
    frame.axis = static_cast<std::int8_t>(axis >= kAxisHeld ? 1 : axis <= -kAxisHeld ? -1 : 0);
    frame.jump = input.buttonDown(engine::kJumpButton);
    frame.sword = sword_;
    frame.bow = bow_;
    // Cleared so that a tap lands in one frame only; several taps before the same call count as
    // one.
    sword_ = bow_ = false;
    inputs_.push_back(frame);
}

void RunRecorder::onFixedUpdate() {
    if (kept_ || path_.size() > replays::kMaxFrames) return;
    if (engine::Entity* h = hero()) path_.push_back(heroPoint(*h));
}

replays::PathPoint RunRecorder::heroPoint(engine::Entity& hero) const {
    const engine::Vec3 at = hero.position();
    const engine::Entity* skins = hero.find("Skins");
    const auto* look = skins ? skins->getInChildren<engine::SpriteRenderer>() : nullptr;
    // Without a sprite under "Skins" the frame is 0. A negative x scale means facing left.
    return {at.x, at.y, look ? look->frame : 0, hero.localScale().x < 0.0f};
}

replays::EndState RunRecorder::endState(engine::Entity& hero) const {
    replays::EndState s;
    s.x = hero.position().x;
    s.y = hero.position().y;
    s.health = Attack::health4player;
    s.arrows = PlayerMovement::BowUse;
    // Counts top-level entities only, and leaves out enemies already marked for removal but still
    // in the list.
    for (const auto& e : world().entities())
        if (!e->parent() && e->tag() == kEnemyTag && !e->markedForRemoval()) ++s.enemies;
    // Right only once the winning frame's input is in the list, so keepIfBest records that first.
    s.frames = static_cast<int>(inputs_.size());
    return s;
}

void RunRecorder::keepIfBest(int runMs) {
    if (kept_) return;
    // The win may come before this frame's own call, whatever the update order.
    if (inputs_.empty() || recordedFrame_ != world().frameCount()) recordInput();
    // Set before the checks below, so a later call does nothing even when this one stores no run.
    kept_ = true;
    engine::Entity* h = hero();
    const engine::FilesRead* files =
        world().hasLibrary() ? world().library().builtFiles() : nullptr;
    if (!h || !files || inputs_.size() >= replays::kMaxFrames) return;
    const std::uint64_t levelFiles = files->fingerprint();
    const BestRunFile file(world().store().file().parent_path(), world().currentBuildIndex());
    // A stored run stays only if it was won on the same level files and is at least as fast:
    // against 41200 ms, a new 41200 loses and 41199 replaces it.
    if (const auto stored = file.read();
        stored && stored->levelFiles == levelFiles && stored->timeMs && *stored->timeMs <= runMs)
        return;
    replays::Replay run;
    run.level = world().currentBuildIndex();
    run.inputs = inputs_;
    run.end = endState(*h);
    run.hash = run.end.hash();
    run.timeMs = runMs;
    run.levelFiles = levelFiles;
    run.path = path_;
    // onFixedUpdate notes the place before its step, so the hero's last place is still to be
    // added.
    run.path.push_back(heroPoint(*h));
    file.write(run);
}
