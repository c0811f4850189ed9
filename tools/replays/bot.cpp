#include "replays/bot.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <queue>
#include <set>
#include <tuple>

#include "engine/physics/rigidbody2d.h"
#include "game/combat/boss_gate.h"
#include "game/combat/player_hit.h"
#include "game/combat/zombie_atk.h"
#include "game/player/character_controller_2d.h"
#include "game/player/player.h"
#include "game/player/speed_run_script.h"
#include "replays/level_run.h"
#include "replays/nav_field.h"

namespace replays {

namespace {

/// One of the bot's moves: the axis held (one value, then maybe another from a frame
/// on), a press in its first frame, and how long it lasts at least. Every move then
/// holds its last axis until the hero stands again, so that the next move starts from
/// solid ground.
struct Move {
    int axis;      ///< in units of the move's direction: 1 ahead, -1 back, 0 none
    int switchAt;  ///< from this frame on, `thenAxis` (a large value: never)
    int thenAxis;
    bool jump, sword, bow;
    int pressAt;  ///< frame of the press (a turn first takes a frame or two)
    int frames;   ///< frames at least
    enum class Needs { Nothing, EnemyNear, EnemyInRange } needs = Needs::Nothing;
    int every = 0;  ///< the press again every this many frames, up to `frames` (0: once)
};

constexpr int kNever = 1 << 20;

// In the order the bot tries them from a standing place: on and over first.
const std::vector<Move> kMoves = {
    {1, kNever, 1, false, false, false, 0, 16},                            // run on
    {1, kNever, 1, true, false, false, 0, 6},                              // running jump
    {1, kNever, 1, false, false, false, 0, 4},                             // a few steps
    {0, 12, 1, true, false, false, 0, 6},                                  // up, then over a ledge
    {1, 20, 0, true, false, false, 0, 6},                                  // a medium jump
    {1, kNever, 1, false, false, false, 0, 2},                             // a step
    {1, 8, 0, true, false, false, 0, 6},                                   // a short hop
    {0, kNever, 0, true, false, false, 0, 6},                              // straight up
    {1, kNever, 1, false, false, false, 0, 8},                             //
    {0, 24, 1, true, false, false, 0, 6},                                  // up, over late
    {1, kNever, 1, false, false, false, 0, 32},                            // a long run
    {1, 12, -1, true, false, false, 0, 6},                                 // jump and come back
    {0, kNever, 0, false, false, false, 0, 12},                            // wait
    {0, kNever, 0, false, true, false, 0, 18, Move::Needs::EnemyNear},     // strike
    {1, 2, 0, false, true, false, 2, 20, Move::Needs::EnemyNear},          // turn, strike
    {1, 10, 0, false, true, false, 10, 28, Move::Needs::EnemyNear},        // step in, strike
    {0, kNever, 0, false, false, true, 0, 30, Move::Needs::EnemyInRange},  // shoot
    {1, 2, 0, false, false, true, 2, 32, Move::Needs::EnemyInRange},       // turn, shoot
    {0, kNever, 0, false, false, false, 0, 40},                            // wait longer
    // Stand and strike until a chaser falls: one left alive follows the hero through
    // the ground for the rest of the level.
    {0, kNever, 0, false, true, false, 0, 8 * 18, Move::Needs::EnemyNear, 18},
};

// A self-running hero only chooses when to jump.
const std::vector<Move> kAutoRunMoves = {
    {0, kNever, 0, false, false, false, 0, 8},  {0, kNever, 0, true, false, false, 0, 6},
    {0, kNever, 0, false, false, false, 0, 2},  {0, kNever, 0, false, false, false, 0, 4},
    {0, kNever, 0, false, false, false, 0, 16}, {0, kNever, 0, false, false, false, 0, 1},
};

constexpr int kMaxMoveFrames = 240;
constexpr float kSettledFall = 0.5f;  ///< units/s of vertical speed that count as standing
constexpr int kStillFrames = 3;
// Priorities, in cells of the distance field.
constexpr float kHealthWeight = 10.0f;  ///< per 10 health lost
constexpr float kTimeWeight = 1.0f;     ///< per second of game time
constexpr float kTriedWeight = 0.75f;   ///< per move already tried from a place
constexpr float kDamageWeight = 1.0f;   ///< per strike landed: a boss must fall to open its gate
// Per chaser left alive behind the hero: it follows through the terrain for the rest
// of the level, so felling it (a hit taken and a flurry of strikes) must cost less.
constexpr float kLeftBehindWeight = 25.0f;
// Within this many units of a boss that holds a gate shut, each unit nearer counts
// kChaseWeight: more than the unit it costs on the way to the end line, so the bot
// turns back to fight it. A fallen boss counts as reached, so its last strike pays.
constexpr float kChaseReach = 12.0f, kChaseWeight = 2.0f;
constexpr float kStrikeReach = 3.0f, kShotReach = 9.5f;

struct Node {
    int parent;
    std::vector<FrameInput> segment;  ///< this node's move, frame by frame
    int frames;                       ///< from the spawn, this move included
    float score;
    /// The moves to try from here: index into the table, and 1 or -1 for "ahead".
    std::vector<std::pair<int, int>> moves;
    int turn;  ///< 1 or -1: toward the nearest enemy, for strikes and shots
};

struct Hero {
    engine::Vec3 at;
    engine::Vec2 velocity;
    bool grounded;
};

Hero heroOf(const LevelRun& run) {
    const engine::Entity* hero = run.hero();
    return {hero->position(), hero->get<engine::Rigidbody2D>()->velocity(),
            hero->get<CharacterController2D>()->grounded()};
}

/// Health taken from the level's enemies so far, in strikes: the hit table's counters
/// against their starting values.
int strikesLanded(LevelRun& run) {
    int damage = 0;
    for (const auto& e : run.world().entities()) {
        const auto* hit = e->get<PlayerHit>();
        if (!hit) continue;
        for (int row = 0; row < kEnemySlotCount; ++row)
            damage += std::max(0, enemySlots()[row].kind->health - hit->health(row));
    }
    return damage / PlayerHit::kDamage;
}

/// The names of the bosses whose gates stand at the start of the level.
std::vector<std::string> gateBosses(LevelRun& run) {
    std::vector<std::string> names;
    for (const auto& e : run.world().entities())
        if (const auto* gate = e->get<BossGate>()) names.push_back(gate->boss);
    return names;
}

/// The reward for nearing each gate's boss (negative: it lowers the score), the whole
/// reward for one already gone.
float chaseReward(LevelRun& run, const std::vector<std::string>& bosses) {
    const engine::Vec3 hero = run.hero()->position();
    float reward = 0.0f;
    for (const std::string& name : bosses) {
        const engine::Entity* boss = run.world().findByName(name);
        const float d = boss && !boss->markedForRemoval()
                            ? std::hypot(boss->position().x - hero.x, boss->position().y - hero.y)
                            : 0.0f;
        reward -= kChaseWeight * std::max(0.0f, kChaseReach - d);
    }
    return reward;
}

/// The nearest enemy's x offset from the hero, within `reach` across and 2.5 units up
/// or down; 0 for none.
float enemyOffset(LevelRun& run, float reach, float height) {
    const engine::Vec3 hero = run.hero()->position();
    float best = 0.0f;
    for (const auto& e : run.world().entities()) {
        if (e->parent() || e->tag() != "Enemy" || e->markedForRemoval() || !e->activeInHierarchy())
            continue;
        const float dx = e->position().x - hero.x, dy = e->position().y - hero.y;
        if (std::fabs(dx) > reach || std::fabs(dy) > height) continue;
        if (best == 0.0f || std::fabs(dx) < std::fabs(best)) best = dx == 0.0f ? 1e-3f : dx;
    }
    return best;
}

/// Living chasers the hero has run past (walking stand-off enemies stay where they are).
int chasersBehind(LevelRun& run) {
    const float hero = run.hero()->position().x;
    int count = 0;
    for (const auto& e : run.world().entities())
        if (!e->parent() && e->tag() == "Enemy" && !e->markedForRemoval() &&
            e->activeInHierarchy() && e->get<ZombieAtk>() && e->position().x < hero - 1.0f)
            ++count;
    return count;
}

class Search {
public:
    Search(const engine::WorldOptions& options, int level, const BotLimits& limits)
        : options_(options), level_(level), limits_(limits) {}

    BotResult run() {
        auto first = std::make_unique<LevelRun>(options_, level_);
        nav_ = std::make_unique<NavField>(first->world(), first->terrain(), Player::kEndLine);
        autoRun_ = first->hero() && first->hero()->get<SpeedRunScript>();
        bottom_ = static_cast<float>(first->terrain().bounds().minY) - 1.0f;
        startHealth_ = first->state().health;
        gateBosses_ = gateBosses(*first);
        result_.bestDistance =
            nav_->distance(first->hero()->position().x, first->hero()->position().y);
        addNode(-1, {}, *first);
        live_ = std::move(first);
        liveNode_ = 0;
        while (!open_.empty() && result_.tries < limits_.maxTries && !result_.replay) {
            const Entry e = open_.top();
            open_.pop();
            if (e.move + 1 < static_cast<int>(nodes_[e.node].moves.size()))
                open_.push(
                    {nodes_[e.node].score + kTriedWeight * (e.move + 1), e.node, e.move + 1});
            tryMove(e.node, nodes_[e.node].moves[e.move]);
        }
        return result_;
    }

private:
    struct Entry {
        float priority;
        int node, move;
        bool operator>(const Entry& o) const {
            return std::tie(priority, node, move) > std::tie(o.priority, o.node, o.move);
        }
    };

    std::vector<FrameInput> prefixOf(int node) const {
        std::vector<const Node*> chain;
        for (int n = node; n >= 0; n = nodes_[n].parent) chain.push_back(&nodes_[n]);
        std::vector<FrameInput> inputs;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            inputs.insert(inputs.end(), (*it)->segment.begin(), (*it)->segment.end());
        return inputs;
    }

    // The level at the end of `node`'s moves: the run kept from the last try when it
    // stands there, else a new one played up to it.
    std::unique_ptr<LevelRun> runAt(int node) {
        if (live_ && liveNode_ == node) return std::move(live_);
        auto run = std::make_unique<LevelRun>(options_, level_);
        for (const FrameInput& input : prefixOf(node)) run->step(input);
        return run;
    }

    void tryMove(int node, std::pair<int, int> which) {
        const Move& move = (autoRun_ ? kAutoRunMoves : kMoves)[which.first];
        const int dir = move.needs == Move::Needs::Nothing ? which.second : nodes_[node].turn;
        std::unique_ptr<LevelRun> run = runAt(node);
        ++result_.tries;
        std::vector<FrameInput> segment;
        LevelRun::Outcome outcome = LevelRun::Outcome::Playing;
        int still = 0;
        for (int k = 0; k < kMaxMoveFrames; ++k) {
            FrameInput input;
            input.axis =
                static_cast<std::int8_t>(dir * (k < move.switchAt ? move.axis : move.thenAxis));
            input.jump = move.jump && k == move.pressAt;
            const bool pressNow =
                k == move.pressAt || (move.every > 0 && k > move.pressAt && k < move.frames &&
                                      (k - move.pressAt) % move.every == 0);
            input.sword = move.sword && pressNow;
            input.bow = move.bow && k == move.pressAt;
            segment.push_back(input);
            outcome = run->step(input);
            if (outcome != LevelRun::Outcome::Playing) break;
            const Hero hero = heroOf(*run);
            // Below the lowest ground nothing can be stood on again.
            if (hero.at.y < bottom_) {
                outcome = LevelRun::Outcome::Lost;
                break;
            }
            // Standing, or resting where the ground check finds nothing (on a tile's
            // corner): either way the next move starts from rest.
            still = std::fabs(hero.velocity.y) < kSettledFall &&
                            std::fabs(hero.velocity.x) < kSettledFall
                        ? still + 1
                        : 0;
            if (k + 1 >= move.frames && std::fabs(hero.velocity.y) < kSettledFall &&
                (hero.grounded || still >= kStillFrames))
                break;
        }
        const int frames = nodes_[node].frames + static_cast<int>(segment.size());
        if (outcome == LevelRun::Outcome::Lost) {
            ++result_.deaths;
            return;
        }
        if (outcome == LevelRun::Outcome::Won) {
            Replay replay;
            replay.level = level_;
            replay.inputs = prefixOf(node);
            replay.inputs.insert(replay.inputs.end(), segment.begin(), segment.end());
            replay.end = run->state();
            replay.hash = replay.end.hash();
            result_.replay = std::move(replay);
            result_.bestDistance = 0.0f;
            return;
        }
        if (frames > limits_.maxFrames) return;
        const int child = addNode(node, std::move(segment), *run);
        if (child >= 0) {
            live_ = std::move(run);
            liveNode_ = child;
        }
    }

    // A new place to go on from, unless one like it was reached before.
    int addNode(int parent, std::vector<FrameInput> segment, LevelRun& run) {
        const Hero hero = heroOf(run);
        const EndState s = run.state();
        const int strikes = strikesLanded(run);
        const auto key =
            std::make_tuple(std::lround(hero.at.x * 4), std::lround(hero.at.y * 2), hero.grounded,
                            std::lround(hero.velocity.x / 5), s.health, s.enemies, strikes);
        if (!seen_.insert(key).second) return -1;
        const float distance = nav_->distance(hero.at.x, hero.at.y);
        if (distance == NavField::kUnreachable) return -1;
        result_.bestDistance = std::min(result_.bestDistance, distance);
        Node n;
        n.parent = parent;
        n.frames = (parent >= 0 ? nodes_[parent].frames : 0) + static_cast<int>(segment.size());
        n.segment = std::move(segment);
        n.score = distance + kHealthWeight * static_cast<float>(startHealth_ - s.health) / 10.0f +
                  kTimeWeight * static_cast<float>(n.frames) / 60.0f -
                  kDamageWeight * static_cast<float>(strikes) + chaseReward(run, gateBosses_) +
                  kLeftBehindWeight * static_cast<float>(chasersBehind(run));
        // "Ahead" is the way the field falls off: right, unless the way on leads left.
        const int ahead = nav_->distance(hero.at.x - 1.0f, hero.at.y) <
                                  nav_->distance(hero.at.x + 1.0f, hero.at.y)
                              ? -1
                              : 1;
        const std::vector<Move>& table = autoRun_ ? kAutoRunMoves : kMoves;
        const float nearEnemy = enemyOffset(run, kStrikeReach, 2.5f);
        const float enemyInRange = s.arrows >= 2 ? enemyOffset(run, kShotReach, 1.5f) : 0.0f;
        n.turn = nearEnemy != 0.0f ? (nearEnemy > 0 ? 1 : -1) : enemyInRange > 0 ? 1 : -1;
        for (int m = 0; m < static_cast<int>(table.size()); ++m) {
            const Move::Needs needs = table[m].needs;
            if (needs == Move::Needs::EnemyNear && nearEnemy == 0.0f) continue;
            if (needs == Move::Needs::EnemyInRange && enemyInRange == 0.0f) continue;
            n.moves.push_back({m, ahead});
        }
        // An enemy in reach is fought first: one that holds a gate shut must fall, and a
        // strike tried last from every place would wait behind the whole search.
        std::stable_partition(n.moves.begin(), n.moves.end(), [&](const auto& m) {
            return table[m.first].needs != Move::Needs::Nothing;
        });
        // Then the same moves the other way: the field can be wrong.
        const std::size_t count = n.moves.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Move& m = table[n.moves[i].first];
            if (m.needs == Move::Needs::Nothing && (m.axis != 0 || m.thenAxis != 0))
                n.moves.push_back({n.moves[i].first, -ahead});
        }
        nodes_.push_back(std::move(n));
        const int id = static_cast<int>(nodes_.size()) - 1;
        open_.push({nodes_[id].score, id, 0});
        return id;
    }

    engine::WorldOptions options_;
    int level_;
    BotLimits limits_;
    std::unique_ptr<NavField> nav_;
    bool autoRun_ = false;
    float bottom_ = 0.0f;
    int startHealth_ = 0;
    std::vector<std::string> gateBosses_;
    std::vector<Node> nodes_;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open_;
    std::set<std::tuple<long, long, bool, long, int, int, int>> seen_;
    std::unique_ptr<LevelRun> live_;
    int liveNode_ = -1;
    BotResult result_;
};

}  // namespace

BotResult findWinningRun(const engine::WorldOptions& options, int level, const BotLimits& limits) {
    return Search(options, level, limits).run();
}

}  // namespace replays
