/*
 * Plays one level in a world of its own, one input per frame, and judges after each frame whether
 * the run is won, lost or still going. The class-wide game fields are shared by the worlds in the
 * process, so g_holder marks whose values they hold, and building, stepping, destroying or reading
 * the state of a run first swaps its values in. Frames also add to the in-ground counts, which
 * playBack returns with the end state.
 */
#include "replays/level_run.h"

#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "game/combat/attack.h"
#include "game/player/player.h"
#include "game/player/player_movement.h"

namespace replays {

namespace {
constexpr const char* kEnemyTag = "Enemy";
// Touching a tile face is walking on it; only reaching into the tile counts.
constexpr float kInGroundMargin = 0.05f;

/// The run whose values the class-wide fields hold now (none: no run holds them).
const LevelRun* g_holder = nullptr;

std::vector<engine::FieldValue> classWideValues() {
    std::vector<engine::FieldValue> values;
    for (const engine::StaticFieldInfo& field : engine::Registry::instance().statics())
        values.push_back(field.get());
    return values;
}

/// Empties the class-wide references (a level's game master, its level control): those
/// of another run's world are not this one's, and a world alone never sees them.
void forgetOtherWorldsObjects() {
    for (const engine::StaticFieldInfo& field : engine::Registry::instance().statics()) {
        if (field.kind == engine::FieldKind::EntityRef) field.set(engine::EntityHandle());
        if (field.kind == engine::FieldKind::ComponentRef)
            field.set(engine::Handle<engine::Component>());
    }
}
}  // namespace

// Writes straight into the shared fields, so the starting run must hold them already, or another
// run's values would be lost.
void resetRunState() {
    Attack::health4player = 80;
    Attack::SkinSelect = 0;
    PlayerMovement::BowUse = 9;
    PlayerMovement::runSpeed = 100.0f;
    auto* skin = engine::Registry::instance().findStatic("skinchangingscript.skincounter");
    const_cast<engine::StaticFieldInfo*>(skin)->set(engine::FieldValue(std::int32_t{1}));
}

LevelRun::LevelRun(const engine::WorldOptions& options, int level) : level_(level) {
    // The order matters: the former holder's values are saved before the reset, and references are
    // emptied before the load, so that those the new level sets stay.
    takeClassWideFields();
    resetRunState();
    forgetOtherWorldsObjects();
    world_ = std::make_unique<engine::World>(options);
    world_->loadSceneNow(level);
    terrain_ = std::make_unique<Terrain>(*world_);
    if (engine::Entity* hero = world_->findByName("PlayerMovement")) hero_ = hero->handle();
}

LevelRun::~LevelRun() {
    // What the world's objects do as they go lands in this run's values, not another's.
    takeClassWideFields();
    // Dropped by hand while the fields are still this run's; left to member destruction, the world
    // would go only after g_holder was cleared.
    world_.reset();
    g_holder = nullptr;
}

// Say run A holds the fields and B is built: A's values are saved in A, and B, with nothing saved
// yet, leaves the fields as they are. A's next step saves B's values and puts A's back.
void LevelRun::takeClassWideFields() const {
    if (g_holder == this) return;
    if (g_holder) g_holder->classWide_ = classWideValues();
    const auto& fields = engine::Registry::instance().statics();
    for (std::size_t i = 0; i < classWide_.size(); ++i) fields[i].set(classWide_[i]);
    g_holder = this;
}

void LevelRun::press(const char* buttonName) {
    const engine::Entity* hud = world_->findByName("LevelHud");
    engine::Entity* button = hud ? hud->find(std::string("TouchControls/") + buttonName) : nullptr;
    if (auto* b = button ? button->get<engine::Button>() : nullptr) b->queueClick();
}

LevelRun::Outcome LevelRun::step(const FrameInput& input) {
    if (outcome_ != Outcome::Playing) return outcome_;
    takeClassWideFields();
    engine::Input& in = world_->input();
    in.setAxis(engine::Input::Source::Console, engine::kHorizontalAxis, input.axis);
    if (input.jump) in.pressButton(engine::kJumpButton);
    if (input.sword) press("Sword");
    if (input.bow) press("Bow");
    world_->frame(kFrameDt);
    ++frames_;
    if (countEnemiesInGround()) ++enemyInGround_;
    const engine::Entity* hero = hero_.get();
    // Loss is tested first, so a frame that leaves a load pending is lost even with the hero past
    // the end line.
    if (!hero || world_->pendingLoad())
        outcome_ = Outcome::Lost;
    else if (hero->position().x >= Player::kEndLine)
        outcome_ = Outcome::Won;
    return outcome_;
}

bool LevelRun::countEnemiesInGround() {
    bool any = false;
    for (const auto& e : world_->entities()) {
        if (e->parent() || e->tag() != kEnemyTag || e->markedForRemoval() ||
            !e->activeInHierarchy())
            continue;
        const auto* box = e->get<engine::BoxCollider2D>();
        if (!box) continue;
        const engine::Vec3 at = e->position();
        const engine::Vec3 scale = e->worldScale();
        const engine::Vec2 centre{at.x + box->offset().x * scale.x,
                                  at.y + box->offset().y * scale.y};
        // A negative scale would give a negative half size, hence fabs. A size of 1 at scale -1
        // gives 0.5 - 0.05 = 0.45, so a box resting exactly on a tile stays 0.05 clear of it.
        const engine::Vec2 half{std::fabs(box->size().x * scale.x) / 2 - kInGroundMargin,
                                std::fabs(box->size().y * scale.y) / 2 - kInGroundMargin};
        if (half.x <= 0 || half.y <= 0) continue;
        if (terrain_->overlaps({centre.x - half.x, centre.y - half.y},
                               {centre.x + half.x, centre.y + half.y})) {
            // Counted by name, so enemies that share a name share one count.
            ++inGroundByEnemy_[e->name()];
            any = true;
        }
    }
    return any;
}

std::pair<std::string, int> LevelRun::mostInGround() const {
    std::pair<std::string, int> most{"", 0};
    for (const auto& [name, frames] : inGroundByEnemy_)
        if (frames > most.second) most = {name, frames};
    return most;
}

EndState LevelRun::state() const {
    takeClassWideFields();
    EndState s;
    if (const engine::Entity* hero = hero_.get()) {
        s.x = hero->position().x;
        s.y = hero->position().y;
    }
    s.health = Attack::health4player;
    s.arrows = PlayerMovement::BowUse;
    // Unlike the in-ground count, this one includes inactive enemies.
    for (const auto& e : world_->entities())
        if (!e->parent() && e->tag() == kEnemyTag && !e->markedForRemoval()) ++s.enemies;
    s.frames = frames_;
    return s;
}

PlaybackResult playBack(const engine::WorldOptions& options, const Replay& replay) {
    LevelRun run(options, replay.level);
    // Inputs after the end are not played. If they run out first, the outcome stays Playing, which
    // record() treats as a failed check.
    for (const FrameInput& input : replay.inputs)
        if (run.step(input) != LevelRun::Outcome::Playing) break;
    return {run.outcome(), run.state(), run.framesWithEnemyInGround(), run.mostInGround()};
}

}  // namespace replays
