// Levels played headless by a bot with the real hero and physics, from the start to
// the end line: it runs right, jumps where the ground ahead ends, rises or holds a
// hazard, and steers in the air onto the first safe ground past the obstacle. It never
// fights. With the enemies taken out, every level's ground is proved: reachable
// without a fall and without touching a hazard. With them, the first levels are gentle
// enough that even this bot arrives alive.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tiled/tile_map_layer.h"
#include "engine/tiled/tiled_ground.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/character_controller_2d.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLastLevel = 71;
constexpr float kEndLine = 85.0f;
constexpr int kHazardLayer = 11;
constexpr int kMaxFrames = 50 * 60;  // a minute of fixed steps
constexpr int kGentleLevels = 10;

/// What the bot knows of a level: its solid cells and the cells holding a hazard.
class Terrain {
public:
    explicit Terrain(engine::World& world) {
        const engine::Entity* ground = world.findByName("Map")->child("Ground");
        const auto& layer = *ground->get<engine::TileMapLayer>();
        grid_ = engine::tiled::solidCells(*layer.map, layer.layer());
        for (const auto& e : world.entities()) {
            if (e->parent() || e->layer() != kHazardLayer) continue;
            hazards_.insert({static_cast<int>(std::floor(e->position().x)),
                             static_cast<int>(std::lround(e->position().y))});
        }
    }
    bool solid(int x, int y) const {
        return grid_.at(x - static_cast<int>(grid_.origin.x), y - static_cast<int>(grid_.origin.y));
    }
    /// The hero may stand in cell (x, y): ground below, air in it, no hazard.
    bool safe(int x, int y) const {
        return solid(x, y - 1) && !solid(x, y) && !hazards_.count({x, y});
    }
    /// The standing height in column x reached by walking off height y, if any.
    int landingBelow(int x, int y) const {
        for (int row = y; row > y - 12; --row)
            if (solid(x, row - 1)) return row;
        return INT32_MIN;
    }

private:
    engine::tiled::SolidGrid grid_;
    std::set<std::pair<int, int>> hazards_;
};

class Bot {
public:
    explicit Bot(const Terrain& terrain) : t_(terrain) {}

    /// The axis to hold this step, and whether to press jump.
    float step(engine::Vec3 feet, float fallSpeed, bool grounded, bool& jump) {
        const int x = static_cast<int>(std::floor(feet.x));
        const int y = static_cast<int>(std::lround(feet.y));
        jump = false;
        // One press a jump, and time to leave the ground: the ground check still
        // touches it for a few steps after take-off, and a second press would add on.
        if (cooldown_ > 0) --cooldown_;
        if (!grounded || cooldown_ > 0) return airborne(feet);
        // The ground check finds the ground a moment before the body stops on it (a
        // jump then only cancels the fall) and brushes ledges the body rises past.
        if (std::fabs(fallSpeed) > kSettled) return airborne(feet);
        target_ = NAN;
        // Far enough ahead for the body's front half and the rise before a hazard.
        const int last = static_cast<int>(std::floor(feet.x + kLookAhead));
        for (int col = x + 1; col <= last; ++col) {
            if (t_.safe(col, y)) continue;
            if (!t_.solid(col, y) && !t_.solid(col, y - 1)) {
                // Walk off a step down, unless running off it would carry the hero into
                // trouble before it lands: then jump over that trouble from up here.
                const int below = t_.landingBelow(col, y);
                if (below != INT32_MIN && below >= y - 3 && t_.safe(col, below)) {
                    const int trouble = firstUnsafe(col, below, kRunOffReach);
                    if (trouble < 0) return 1.0f;
                    col = trouble;
                }
            }
            if (!headroom(x, y)) return 1.0f;  // under a ceiling: walk on
            jump = true;
            cooldown_ = kCooldownSteps;
            target_ = landingAfter(col, y);
            return 1.0f;
        }
        return 1.0f;
    }

private:
    /// The first column from `from` on, within `reach`, where walking on at height y
    /// (and down steps) meets a gap, a wall or a hazard; -1 when there is none.
    int firstUnsafe(int from, int y, int reach) const {
        for (int col = from; col < from + reach; ++col) {
            if (t_.safe(col, y)) continue;
            const int below = t_.landingBelow(col, y);
            if (!t_.solid(col, y) && below >= y - 3 && t_.safe(col, below)) {
                y = below;
                continue;
            }
            return col;
        }
        return -1;
    }

    bool headroom(int x, int y) const {
        return !t_.solid(x, y + 1) && !t_.solid(x, y + 2) && !t_.solid(x + 1, y + 2);
    }

    // The first safe standing place from column `from` on, within a jump's reach: its
    // middle for a short run of ground, a tile into it for a long one.
    float landingAfter(int from, int y) const {
        for (int x = from; x < from + 12; ++x)
            for (int row = y + 2; row >= y - 6; --row) {
                if (!t_.safe(x, row)) continue;
                int run = 1;
                while (run < 3 && t_.safe(x + run, row)) ++run;
                return x + run * 0.5f;
            }
        return from + 1.0f;
    }

    float landingBelowOrAhead(engine::Vec3 feet) const {
        const int y = static_cast<int>(std::floor(feet.y));
        for (int col = static_cast<int>(std::floor(feet.x)); col < feet.x + 4; ++col) {
            const int below = t_.landingBelow(col, y);
            if (below != INT32_MIN && t_.safe(col, below)) return std::max(feet.x, col + 0.5f);
        }
        return feet.x + 1.0f;
    }

    float airborne(engine::Vec3 feet) {
        // Walked off a step: come down on the first safe ground from here on.
        if (std::isnan(target_)) target_ = landingBelowOrAhead(feet);
        // Wait to rise above a ledge before moving over it.
        const int front = static_cast<int>(std::floor(feet.x + 0.6f));
        const int y = static_cast<int>(std::floor(feet.y + 0.1f));
        if (front != static_cast<int>(std::floor(feet.x)) &&
            (t_.solid(front, y) || t_.solid(front, y + 1)))
            return 0.0f;
        return std::clamp(target_ - feet.x, -1.0f, 1.0f);
    }

    static constexpr float kLookAhead = 3.0f;
    /// How far a run off one or two steps down carries the hero before it lands.
    static constexpr int kRunOffReach = 14;
    static constexpr float kSettled = 0.5f;  ///< units/s of fall that count as standing
    static constexpr int kCooldownSteps = 10;

    const Terrain& t_;
    float target_ = NAN;  ///< where to come down; NAN while on the ground
    int cooldown_ = 0;
};

class LevelPlay : public ::testing::Test {
protected:
    support::HeadlessAds ads_;
    support::TempDir scratch_{"levels"};
    const fs::path data_ = scratch_.path();
};

/// How a bot run of one level ended.
struct BotRun {
    float farthest = 0.0f;
    bool alive = true;  ///< the hero of the start was never removed (a death or a fall)
    int health = 0;
};

BotRun play(int level, bool withEnemies, const fs::path& data) {
    Attack::health4player = 80;
    engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data});
    world.loadSceneNow(level);
    if (!withEnemies) {
        for (const auto& e : world.entities())
            if (!e->parent() && e->tag() == "Enemy") world.destroy(*e);
    }
    const Terrain terrain(world);
    Bot bot(terrain);
    engine::Entity* hero = world.findByName("PlayerMovement");
    const engine::EntityHandle first = hero->handle();
    BotRun run;
    for (int f = 0; f < kMaxFrames && run.farthest < kEndLine; ++f) {
        // The end line shows the end menu; a self-running hero may cross it between two
        // of the bot's looks.
        if (const engine::Entity* end = world.findByName("EndMenu"); end && end->activeSelf()) {
            run.farthest = std::max(run.farthest, kEndLine);
            break;
        }
        // A fall ends at the fall boundary, which reloads the level.
        if (first.get() == nullptr) {
            run.alive = false;
            break;
        }
        bool jump = false;
        const float axis =
            bot.step(hero->position(), -hero->get<engine::Rigidbody2D>()->velocity().y,
                     hero->get<CharacterController2D>()->grounded(), jump);
        world.input().setAxis(engine::Input::Source::Console, "Horizontal", axis);
        if (jump) world.input().pressButton("Jump");
        world.frame(engine::Time::fixedDeltaTime());
        if (first.get()) run.farthest = std::max(run.farthest, hero->position().x);
    }
    run.health = Attack::health4player;
    Attack::health4player = 80;
    return run;
}

TEST_F(LevelPlay, TheBotReachesTheEndLineOfEveryLevelWithoutAFallOrAHazard) {
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const BotRun run = play(level, false, data_);
        EXPECT_TRUE(run.alive);
        EXPECT_GE(run.farthest, kEndLine) << "stopped at x = " << run.farthest;
        EXPECT_EQ(run.health, 80) << "touched a hazard";
    }
}

TEST_F(LevelPlay, TheFirstLevelsCanBeRunThroughAliveWithTheirEnemies) {
    for (int level = 1; level <= kGentleLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const BotRun run = play(level, true, data_);
        EXPECT_TRUE(run.alive);
        EXPECT_GE(run.farthest, kEndLine) << "stopped at x = " << run.farthest;
        EXPECT_GT(run.health, 0);
    }
}

}  // namespace
