// Attack, contact damage: the exact name of the hero's body, 10 per entry into the
// trigger, the hurt effect at the harmful object's (x + 1, y, 0), and at exactly 0 the
// level's reload with 9 arrows and the refill of the health class.

#include <gtest/gtest.h>

#include <string>

#include "arena.h"
#include "engine/reflect.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"

namespace {

using combat_test::ArenaTest;

/// A walker with a dynamic body and a 0.8 x 1.8 body collider: it can enter triggers.
std::string walker(const std::string& name, float x) {
    // The name goes into the JSON as it is, so it must hold no quotes or backslashes. Gravity
    // scale 0 lets the walker stay where the test parks it until it is moved onto the trigger.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
             {"type": "BoxCollider2D", "size": [0.8, 1.8], "offset": [0, 0.9]}]})";
}

/// The spikes hazard of the game's templates at (x, y, z).
std::string spikes(float x, float y, float z = 0.0f, const std::string& overrides = "") {
    // The overrides must already be the text of a whole JSON object. When they are empty the key
    // is left out altogether, so the template's own values apply.
    return R"({"template": "hazards/spikes", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(z) + "]" +
           (overrides.empty() ? "" : R"(, "overrides": )" + overrides) + "}";
}

// The tests share one rhythm: build an arena, run a frame so the scene settles with the hero far
// off, then move the hero and run another frame in which the contact is found. Health, arrows and
// health class are static members, so they outlive a scene and are read without an object.
class AttackTest : public ArenaTest {
protected:
    /// The hero steps onto spikes at (x, y) and off them again, one frame each.
    void stepOn(float x, float y) {
        // Moving the hero is not enough by itself; the frame that follows lets the trigger notice
        // the entry.
        heroTo(x, y);
        frame();
    }
    void stepOff() {
        // x -100 is also where the hero stands after a level load. It is far from the spikes in
        // these tests, so the next stepOn is a new entry and not a longer stay.
        heroTo(-100.0f, 0.0f);
        frame();
    }
};

// A run starts with 80 health, so one contact leaves 70. The spikes stand at z 5 to show that the
// effect takes x and y from them but not their depth.
TEST_F(AttackTest, OneContactCostsTenAndShowsTheEffectBesideTheHarmfulObject) {
    arena(spikes(4.0f, 2.0f, 5.0f));
    frame();
    stepOn(4.0f, 2.0f);
    EXPECT_EQ(Attack::health4player, 70);
    EXPECT_EQ(PlayerMovement::BowUse, 9);
    ASSERT_EQ(live("HitPlayer"), 1);
    const engine::Vec3 at = named("HitPlayer").position();
    EXPECT_EQ(at, (engine::Vec3{5.0f, 2.0f, 0.0f})) << "x + 1 of the spikes, not of the hero";
    EXPECT_FALSE(world.pendingLoad().has_value()) << "no reload above 0";
}

TEST_F(AttackTest, OnlyTheHerosBodyByItsExactNameCounts) {
    struct Entrant {
        const char* name;
        bool hurts;
    };
    // The near misses differ in letter case, in a number at the end and in a trailing space, so a
    // comparison that ignores case, trims or looks for a prefix would fail here.
    const Entrant entrants[] = {{"PlayerMovement", true},   {"playermovement", false},
                                {"PlayerMovement2", false}, {"PlayerMovement ", false},
                                {"Player", false},          {"Zombie", false}};
    for (const Entrant& e : entrants) {
        SCOPED_TRACE(std::string("\"") + e.name + "\"");
        // Health is static and would carry over from one entrant to the next: after the first one
        // it would stand at 70, and the harmless names would miss their expected 80.
        combat_test::resetRunState();
        arena(spikes(0.0f, 0.0f) + ",\n" + walker(std::string(e.name), -50.0f));
        frame();
        // The arena already holds the hero under this name, so the added walker is the second
        // match; for the other names it is the first. It waits at x -50 for one frame so that this
        // move is what makes it enter.
        named(e.name, e.name == std::string("PlayerMovement") ? 2 : 1).setPosition({0, 0, 0});
        frame();
        EXPECT_EQ(Attack::health4player, e.hurts ? 70 : 80);
        EXPECT_EQ(live("HitPlayer"), e.hurts ? 1 : 0);
    }
}

TEST_F(AttackTest, TheHerosOwnHitBoxEnteringChangesNothing) {
    arena(spikes(0.0f, 0.0f));
    frame();
    heroTo(-1.5f, -1.0f);  // only the hit box, 1.5 ahead and 1 up, reaches the spikes
    frames(3);
    EXPECT_EQ(Attack::health4player, 80);
    EXPECT_EQ(live("HitPlayer"), 0);
}

// Traced through, health goes 80, 70 at the first entry, 70 through the stay and the way out, and
// 60 at the second entry.
TEST_F(AttackTest, DamageCountsPerEntryNotPerTimeAndLeavingCostsNothing) {
    arena(spikes(0.0f, 0.0f));
    frame();
    stepOn(0.0f, 0.0f);
    frames(100);
    EXPECT_EQ(Attack::health4player, 70) << "staying inside costs nothing more";
    stepOff();
    frames(20);
    EXPECT_EQ(Attack::health4player, 70) << "leaving changes nothing";
    EXPECT_EQ(PlayerMovement::BowUse, 9);
    stepOn(0.0f, 0.0f);
    EXPECT_EQ(Attack::health4player, 60) << "a new entry costs again, at once";
}

// One row of the refill table: the selected health class and the health expected right after
// reaching 0.
struct Refill {
    int healthClass;
    int health;
};

class AttackRefill : public AttackTest, public ::testing::WithParamInterface<Refill> {};

TEST_P(AttackRefill, AtZeroTheLevelReloadsWithNineArrowsAndTheRefillOfTheHealthClass) {
    arena(spikes(0.0f, 0.0f));
    frame();
    // Health 10 makes a single contact land exactly on 0. The 3 arrows differ from the expected 9,
    // so the count has to be written by the contact.
    Attack::health4player = 10;
    Attack::SkinSelect = GetParam().healthClass;
    PlayerMovement::BowUse = 3;
    // A handle reads null once its entity is destroyed, which tells a rebuilt scene from one that
    // only moved its hero back.
    const engine::EntityHandle oldHero = hero().handle();
    stepOn(0.0f, 0.0f);
    EXPECT_EQ(live("HitPlayer"), 1) << "the effect is spawned before the reload";
    EXPECT_EQ(world.pendingLoad(), std::optional<int>(0)) << "the current level again";
    EXPECT_EQ(PlayerMovement::BowUse, 9);
    EXPECT_EQ(Attack::health4player, GetParam().health);
    EXPECT_EQ(Attack::SkinSelect, GetParam().healthClass) << "the class itself stays";
    // The contact only leaves a load pending; this next frame carries it out. Arrows and health
    // were already refilled before it, and the load must not overwrite them.
    frame();
    EXPECT_EQ(oldHero.get(), nullptr) << "the scene was rebuilt";
    EXPECT_EQ(hero().position().x, -100.0f);
    EXPECT_EQ(Attack::health4player, GetParam().health) << "the refill outlives the reload";
}

// Classes 0 to 6 refill 80 + 10 x class, so class 3 gives 110. The values outside that range, 7,
// -1 and 100, fall back to 80.
INSTANTIATE_TEST_SUITE_P(HealthClasses, AttackRefill,
                         ::testing::Values(Refill{0, 80}, Refill{1, 90}, Refill{2, 100},
                                           Refill{3, 110}, Refill{4, 120}, Refill{5, 130},
                                           Refill{6, 140}, Refill{7, 80}, Refill{-1, 80},
                                           Refill{100, 80}));

TEST_F(AttackTest, TwoContactsInOneStepTheFirstReachingZeroTheSecondHitsTheRefill) {
    // The second spikes stand only 0.2 further right, so one move of the hero enters both triggers
    // in the same step.
    arena(spikes(0.0f, 0.0f) + ",\n" + spikes(0.2f, 0.0f));
    frame();
    Attack::health4player = 10;
    Attack::SkinSelect = 0;
    stepOn(0.0f, 0.0f);
    // The first contact takes 10 to 0 and refills to 80 at once; the second then takes 10 from the
    // refill. The pending reload does not hold it back.
    EXPECT_EQ(Attack::health4player, 70);
    EXPECT_EQ(PlayerMovement::BowUse, 9);
    EXPECT_EQ(live("HitPlayer"), 2);
    EXPECT_EQ(world.pendingLoad(), std::optional<int>(0));
}

TEST_F(AttackTest, RewardAdHealthReplacesHealthAndArrowsAndTwentyContactsThenEmptyIt) {
    arena(spikes(0.0f, 0.0f));
    frame();
    Attack::health4player = 30;
    PlayerMovement::BowUse = 2;
    engine::Component& attack = *named("Spikes").get<Attack>();
    // Health 30 and 2 arrows become 200 and 18, not 230 and 20: the reward replaces what is there
    // and adds nothing to it.
    attack.classInfo().method("RewardAdHealth")->call(attack, 0);  // as its button does
    EXPECT_EQ(Attack::health4player, 200);
    EXPECT_EQ(PlayerMovement::BowUse, 18);
    // Nineteen entries take 190 of the 200 and leave 10, so the reload has to wait for the
    // twentieth.
    for (int i = 0; i < 19; ++i) {
        stepOn(0.0f, 0.0f);
        stepOff();
    }
    EXPECT_EQ(Attack::health4player, 10);
    EXPECT_FALSE(world.pendingLoad().has_value());
    stepOn(0.0f, 0.0f);
    EXPECT_EQ(world.pendingLoad(), std::optional<int>(0));
    EXPECT_EQ(Attack::health4player, 80);
    EXPECT_EQ(PlayerMovement::BowUse, 9);
}

TEST_F(AttackTest, WithoutAnEffectTemplateTheContactStillCounts) {
    // The null override empties the effect's template reference. Counting all entities, and not
    // just those named HitPlayer, shows that nothing else is spawned in its place.
    arena(spikes(0.0f, 0.0f, 0.0f, R"({"Attack.PlayerHurt": null})"));
    frame();
    const auto before = world.entities().size();
    stepOn(0.0f, 0.0f);
    EXPECT_EQ(Attack::health4player, 70);
    EXPECT_EQ(world.entities().size(), before) << "nothing is spawned";
}

TEST_F(AttackTest, AnEnemyOfTheTemplatesHurtsTheHeroItReaches) {
    arena(R"({"template": "enemies/zombie", "position": [6, 0]})");
    frame();
    heroTo(0.0f, 0.0f);
    frames(100);  // the zombie walks 4 units a second into the standing hero
    EXPECT_EQ(Attack::health4player, 70) << "one entry, however long it stays";
    // Standing exactly on the hero's x proves that the walk was finished: 6 units at 4 a second
    // take 1.5 game seconds, and the contact happened on the way.
    EXPECT_EQ(named("Zombie").position().x, 0.0f);
}

}  // namespace
