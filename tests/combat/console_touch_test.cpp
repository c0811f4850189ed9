// A console script drives the fight with `touch`: the hero's body touches spikes, the
// hit box touches a zombie until it is gone, and the effects fade on their own.

#include <gtest/gtest.h>

#include <string>

#include "app/app_options.h"
#include "arena.h"
#include "support/headless_run.h"

namespace {

using combat_test::ArenaTest;

// Each test writes an arena into the fixture's content folder and lets a separate run of the app
// load it. The results are judged only by that run's exit status and its two text streams, not
// through the fixture's own world.
class ConsoleTouchTest : public ArenaTest {
protected:
    support::RunResult run(const std::string& script) {
        app::AppOptions options;
        options.contentDir = content.folder();
        options.dataDir = data.path();
        options.ads = app::AdsMode::Off;
        // The fixed step makes script frames countable in game time: 12 frames are 0.24 s, just
        // past the 0.2 s that a hit effect lives.
        options.frameDt = 0.02f;
        return support::runInProcess(script, options);
    }
    void writeArena(const std::string& entities) {
        arena(entities);  // writes scenes/arena.json; the runner loads it itself
    }
};

TEST_F(ConsoleTouchTest, TouchesHurtTheHeroAndWearAZombieDown) {
    // Speed 0 keeps the zombie's own walking out of the result, so only the script's touches cause
    // contacts.
    writeArena(R"({"template": "hazards/spikes", "position": [-40, 0]},
                  {"template": "enemies/zombie", "position": [40, 0], "overrides": {"ZombieAtk.speed": 0}})");
    const support::RunResult r = run(R"(frames 1
touch Spikes PlayerMovement
get Attack.health4player
count HitPlayer
where HitPlayer
touch Spikes HitBox
get Attack.health4player
touch HitBox Zombie
get HitBox PlayerHit.zombiehealth
where HitEnemy
frames 12
count HitEnemy
count HitPlayer
touch HitBox Zombie
touch HitBox Zombie
touch HitBox Zombie
touch HitBox Zombie
touch HitBox Zombie
touch HitBox Zombie
get HitBox PlayerHit.zombiehealth
count Zombie
touch HitBox Zombie
get HitBox PlayerHit.zombiehealth
frames 1
count Zombie
get HitBox PlayerHit.ZombieGameObject
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // The spikes cost the body 10 of 80, while the hit box costs nothing. Each strike takes 5 from
    // the zombie: 40 to 35, six more to 5, and the eighth to 0. The effect appears at -97.5
    // because the hit box is at -98.5, 1.5 ahead of the hero at -100. The zombie is counted one
    // frame after its last strike, and its slot then reads none.
    EXPECT_EQ(r.out, R"(Attack.health4player = 70
count HitPlayer = 1
HitPlayer at -39 0 0 scale 1 1 1 active true
Attack.health4player = 70
HitBox PlayerHit.zombiehealth = 35
HitEnemy at -97.5 1 0 scale 1 1 1 active true
count HitEnemy = 0
count HitPlayer = 0
HitBox PlayerHit.zombiehealth = 5
count Zombie = 1
HitBox PlayerHit.zombiehealth = 0
count Zombie = 0
HitBox PlayerHit.ZombieGameObject = none
)");
}

TEST_F(ConsoleTouchTest, BadEnemyNamesAreWarnedAboutWhenTheLevelLoadsAndItPlaysOn) {
    // Zombie1 fits no slot because the first zombie is plain Zombie and the numbers start at 2.
    // The two Ghast7 compete for one slot.
    writeArena(R"({"template": "enemies/zombie", "name": "Zombie1", "position": [40, 0]},
                  {"template": "enemies/ghast", "name": "Ghast7", "position": [50, 0]},
                  {"template": "enemies/ghast", "name": "Ghast7", "position": [60, 0]})");
    const support::RunResult r = run(R"(frames 1
touch HitBox Zombie1
touch HitBox Ghast7#2
get HitBox PlayerHit.ghasthealth7
get HitBox PlayerHit.GhastObj7
frames 1
)");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    // Both warnings come from the load and the strikes add no more lines. The strike on the second
    // Ghast7 still lowers the shared counter from 70 to 65, and the slot keeps its object.
    EXPECT_EQ(r.out,
              "log: warning: scene 0: enemy \"Zombie1\" matches no hit slot; strikes on it count "
              "for nothing\n"
              "log: warning: scene 0: hit slot \"Ghast7\" is used by 2 enemies; they share one "
              "health, and only the slot's object is removed\n"
              "HitBox PlayerHit.ghasthealth7 = 65\n"
              "HitBox PlayerHit.GhastObj7 = Ghast7\n");
}

}  // namespace
