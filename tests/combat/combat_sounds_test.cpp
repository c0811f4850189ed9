// The sounds of a fight: a strike sounds the weapon that struck (the arrow while the
// bow's animation shows it on the hit box, else the sword), the last strike also the
// enemy's defeat, and every hurt of the hero its own.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "arena.h"
#include "engine/audio/sound.h"

namespace {

using combat_test::ArenaTest;
using combat_test::dummy;

// How often each effect was asked for since the counter was made.
class SoundCounter {
public:
    int operator[](const char* name) const {
        return engine::Sound::playCount(name) - start_.at(name);
    }

private:
    std::map<std::string, int> start_ = [] {
        std::map<std::string, int> counts;
        for (const char* name : {"sword_hit", "arrow_hit", "enemy_defeated", "hurt"})
            counts[name] = engine::Sound::playCount(name);
        return counts;
    }();
};

using CombatSoundsTest = ArenaTest;

TEST_F(CombatSoundsTest, EachStrikeSoundsItsWeaponAndTheLastTheDefeat) {
    arena(dummy("Zombie", -50.0f, 50.0f));  // eight strikes
    frame();
    engine::Entity& arrow = world.createEntity("Arrow", &hitBox());
    arrow.setActive(false);
    const SoundCounter sounds;
    for (int k = 0; k < 3; ++k) strike(named("Zombie"));
    arrow.setActive(true);  // the bow's flight
    for (int k = 0; k < 4; ++k) strike(named("Zombie"));
    EXPECT_EQ(sounds["enemy_defeated"], 0);
    arrow.setActive(false);
    strike(named("Zombie"));
    EXPECT_EQ(sounds["sword_hit"], 4);
    EXPECT_EQ(sounds["arrow_hit"], 4);
    EXPECT_EQ(sounds["enemy_defeated"], 1);
}

TEST_F(CombatSoundsTest, EveryHurtOfTheHeroSounds) {
    arena(R"({"template": "hazards/spikes", "position": [10, 0, 0]})");
    frame();
    const SoundCounter sounds;
    for (int k = 0; k < 2; ++k) {
        heroTo(10.0f, 0.0f);
        frame();
        heroTo(-100.0f, 0.0f);
        frame();
    }
    EXPECT_EQ(sounds["hurt"], 2);
    EXPECT_EQ(sounds["sword_hit"], 0);
}

}  // namespace
