// PlayerHit, the hit table: each strike of the hero's hit box on an enemy named after a
// slot shows the strike effect beside the hit box, takes 5 from that slot's counter, and
// at exactly 0 removes the object the slot refers to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena.h"
#include "engine/reflect.h"
#include "game/combat/player_hit.h"
#include "hit_table_rows.h"

namespace {

using combat_test::ArenaTest;
using combat_test::dummy;
using combat_test::HitRow;
using combat_test::kHitTable;

// Reads and writes PlayerHit's fields by name through its class info, so the tests can look at
// each slot's counter and object without PlayerHit offering accessors for them.
class PlayerHitTest : public ArenaTest {
protected:
    // Looked up anew on each call instead of being kept, because the reload test goes on reading
    // after the scene has been replaced.
    PlayerHit& hit() { return *hitBox().get<PlayerHit>(); }
    // The name must be an existing 32-bit integer field: the looked-up field is dereferenced at
    // once, and std::get throws on a value of another type.
    int counter(const char* field) {
        return std::get<std::int32_t>(PlayerHit::staticClassInfo().field(field)->get(hit()));
    }
    // Resolves the stored handle to the live entity; null stands for a slot that was never bound.
    engine::Entity* object(const char* field) {
        const auto v = PlayerHit::staticClassInfo().field(field)->get(hit());
        return std::get<engine::EntityHandle>(v).get();
    }
    // Call it before the first frame. The level start fills only fields that are still unset, so
    // an object set here is kept.
    void setObject(const char* field, engine::Entity& e) {
        PlayerHit::staticClassInfo().field(field)->set(hit(), e.handle());
    }
    // Values come in the order of kHitTable, so element i belongs to row i. Comparing the whole
    // list also catches a strike that moved a counter of another row.
    std::vector<int> counters() {
        std::vector<int> out;
        for (const HitRow& row : kHitTable) out.push_back(counter(row.counter));
        return out;
    }
    /// The hero's place between strikes, far below the enemies (they stand at y 50).
    void heroHome() { heroTo(0.0f, 0.0f); }
};

class HitTableRows : public PlayerHitTest, public ::testing::WithParamInterface<HitRow> {};

// Strikes add up to row.hits: one first, row.hits - 2 in the loop, one last. For a row of 8 hits
// the counter goes from 40 to 35, then to 5 after six more, then to 0.
TEST_P(HitTableRows, EachHitTakesFiveFromItsOwnCounterAndTheLastRemovesTheSlotsObject) {
    const HitRow& row = GetParam();
    arena(dummy(row.name, -50.0f, 50.0f));
    heroHome();
    frame();
    engine::Entity& enemy = named(row.name);
    // Taken while the enemy lives. After the last strike the reference dangles, and only the
    // handle can still be asked whether the object exists.
    const engine::EntityHandle handle = enemy.handle();
    ASSERT_EQ(object(row.object), &enemy) << "bound by its name when the level started";
    std::vector<int> expected = counters();
    // Position of this row in the table, and so in counters(). The search compares text, not
    // pointers, and ends because the parameter is itself a row of kHitTable.
    std::size_t index = 0;
    while (kHitTable[index].name != std::string(row.name)) ++index;

    strike(enemy);
    expected[index] -= 5;
    EXPECT_EQ(counters(), expected) << "only its own counter moves";
    ASSERT_EQ(live("HitEnemy"), 1);
    // With the enemy at x -50, an effect at -48.75 means the hit box stood at -49.75, so an offset
    // measured from the enemy would give -49 and fail.
    EXPECT_EQ(named("HitEnemy").position(), (engine::Vec3{-48.75f, 50.25f, 0.0f}))
        << "x + 1 of the hit box, not of the enemy; z 0";

    // Starts at 2 because one strike is already done and the last is kept for below, which needs a
    // row of at least 2 hits.
    for (int k = 2; k < row.hits; ++k) strike(enemy);
    EXPECT_EQ(counter(row.counter), 5);
    ASSERT_NE(handle.get(), nullptr) << "still there one hit before the end";
    strike(enemy);
    EXPECT_EQ(counter(row.counter), 0);
    EXPECT_EQ(handle.get(), nullptr) << "removed at exactly 0 after " << row.hits << " hits";
}

INSTANTIATE_TEST_SUITE_P(AllRows, HitTableRows, ::testing::ValuesIn(kHitTable),
                         [](const ::testing::TestParamInfo<HitRow>& info) {
                             // The row name becomes part of the test's name, so it has to be
                             // unique in the table and made of letters and digits only.
                             return std::string(info.param.name);
                         });

// Near misses of real slot names: wrong case, a trailing space, a number the kind does not have.
// They show that a name must match a row exactly.
TEST_F(PlayerHitTest, NamesOfNoRowChangeNothingAndSpawnNothing) {
    const std::vector<std::string> names = {"Zombie1", "zombie",         "Zombie9",
                                            "Ghast8",  "WitherBoss6",    "PlayerMovement",
                                            "Zombie ", "BlackSkeleton0", "ZOMBIE"};
    std::string entities;
    // Enemies stand 3 apart, from x -50 down to -74 for the ninth, so that each can be struck by
    // itself.
    for (std::size_t i = 0; i < names.size(); ++i)
        entities += (i ? ",\n" : "") + dummy(names[i], -50.0f - 3.0f * i, 50.0f);
    arena(entities);
    heroHome();
    frame();
    const std::vector<int> before = counters();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The hero's root is also called PlayerMovement, so the dummy of that name is the second
        // one found.
        const int k = names[i] == "PlayerMovement" ? 2 : 1;
        strike(named(names[i], k));
        // Checked after every strike, since an effect removes itself in time and a single check at
        // the end could miss it.
        EXPECT_EQ(live("HitEnemy"), 0) << names[i];
    }
    EXPECT_EQ(counters(), before);
    for (const std::string& name : names) EXPECT_GE(live(name), 1) << name;
}

// One name ends in the other, so matching by part of the name would mix them up. One strike takes
// 60 to 55, two take 80 to 70, and the unequal numbers show which counter moved.
TEST_F(PlayerHitTest, SkeletonAndBlackSkeletonAreDifferentRows) {
    arena(dummy("Skeleton", -50.0f, 50.0f) + ",\n" + dummy("BlackSkeleton", -60.0f, 50.0f));
    heroHome();
    frame();
    strike(named("Skeleton"));
    strike(named("BlackSkeleton"));
    strike(named("BlackSkeleton"));
    EXPECT_EQ(counter("whiteskelehealth"), 55);
    EXPECT_EQ(counter("blackskelehealth"), 70);
}

// Removal depends on the counter being exactly 0. Eight hits bring 40 to 0 and remove the first
// zombie; the ninth gives -5 and eight more give -45, so 0 is never met again.
TEST_F(PlayerHitTest, ASpentSlotGoesBelowZeroAndRemovesNothingMore) {
    arena(dummy("Zombie", -50.0f, 50.0f) + ",\n" + dummy("Zombie", -60.0f, 50.0f));
    heroHome();
    frame();
    engine::Entity& first = named("Zombie");
    engine::Entity& second = named("Zombie", 2);
    const engine::EntityHandle firstHandle = first.handle();
    const engine::EntityHandle secondHandle = second.handle();
    for (int k = 0; k < 8; ++k) strike(first);
    ASSERT_EQ(firstHandle.get(), nullptr);
    // Without this wait, effects of the first eight strikes could still be alive and spoil the
    // count of exactly one below.
    frames(20);  // the effects are gone
    strike(second);
    EXPECT_EQ(counter("zombiehealth"), -5);
    EXPECT_EQ(live("HitEnemy"), 1) << "a strike on a spent slot still shows the effect";
    for (int k = 0; k < 8; ++k) strike(second);
    EXPECT_EQ(counter("zombiehealth"), -45);
    EXPECT_NE(secondHandle.get(), nullptr);
}

TEST_F(PlayerHitTest, TwoObjectsOfOneNameShareTheCounterAndOnlyTheSlotsObjectGoes) {
    arena(dummy("Zombie2", -50.0f, 50.0f) + ",\n" + dummy("Zombie2", -60.0f, 50.0f));
    heroHome();
    frame();
    engine::Entity& first = named("Zombie2");
    engine::Entity& second = named("Zombie2", 2);
    const engine::EntityHandle firstHandle = first.handle();
    const engine::EntityHandle secondHandle = second.handle();
    // Seven strikes, four on the second and three on the first, take the shared counter from 40 to
    // 5. Neither enemy alone has received eight.
    for (engine::Entity* e : {&second, &first, &second, &second, &first, &second, &first})
        strike(*e);
    EXPECT_EQ(counter("zombiehealth2"), 5);
    EXPECT_NE(firstHandle.get(), nullptr);
    strike(second);  // the eighth hit lands on the copy...
    EXPECT_EQ(firstHandle.get(), nullptr) << "...and removes the object of the slot";
    EXPECT_NE(secondHandle.get(), nullptr);
}

TEST_F(PlayerHitTest, TheSlotsObjectIsRemovedEvenWhenAnotherWasStruck) {
    arena(dummy("Zombie3", -50.0f, 50.0f) + ",\n" + dummy("Bystander", -60.0f, 50.0f));
    heroHome();
    // Must come before the first frame, or the level start would bind the slot to Zombie3 itself.
    setObject("ZombieGameObject3", named("Bystander"));  // set in the editor
    frame();
    const engine::EntityHandle struck = named("Zombie3").handle();
    const engine::EntityHandle bystander = named("Bystander").handle();
    // Zombie3 is struck all eight times and has to survive them, as its handle is dereferenced for
    // each strike.
    for (int k = 0; k < 8; ++k) strike(*struck.get());
    EXPECT_EQ(bystander.get(), nullptr);
    EXPECT_NE(struck.get(), nullptr);
}

TEST_F(PlayerHitTest, AnUnsetSlotRunsOutWithoutRemovingAnything) {
    // Not tagged "Enemy", so the level start does not bind it to its slot.
    std::string ghast = dummy("Ghast", -50.0f, 50.0f);
    // The 7 is the length of the word with its two quotes. If the dummy's text held no such tag,
    // replace would throw instead of quietly leaving the enemy tagged.
    ghast.replace(ghast.find("\"Enemy\""), 7, "\"Untagged\"");
    arena(ghast);
    heroHome();
    frame();
    ASSERT_EQ(object("GhastObj"), nullptr);
    const engine::EntityHandle handle = named("Ghast").handle();
    // Ghast's counter starts at 70, so hit 14 reaches 0 with no object to remove and hit 15 goes
    // to -5. Strikes go by name, so the missing tag does not stop them from counting.
    for (int k = 0; k < 15; ++k) strike(*handle.get());
    EXPECT_EQ(counter("ghasthealth"), -5);
    EXPECT_NE(handle.get(), nullptr);
}

TEST_F(PlayerHitTest, WithoutAHitPictureStrikesStillCount) {
    arena(dummy("Blaze", -50.0f, 50.0f));
    heroHome();
    PlayerHit::staticClassInfo().field("hitPicture")->set(hit(), engine::TemplateRef{});
    frame();
    const engine::EntityHandle handle = named("Blaze").handle();
    // Counted after the first frame, so that whatever the level start creates is already included.
    const auto before = world.entities().size();
    for (int k = 0; k < 15; ++k) strike(*handle.get());
    EXPECT_EQ(world.entities().size(), before) << "nothing is spawned";
    EXPECT_EQ(counter("blazehealth"), 5);
    strike(*handle.get());
    EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(PlayerHitTest, AReloadBringsEveryCounterAndEnemyBack) {
    arena(dummy("WitherBoss3", -50.0f, 50.0f) + ",\n" + dummy("Zombie", -60.0f, 50.0f));
    heroHome();
    frame();
    // 29 hits take 145 of 150. The counter is left worn but not spent, so the reload is tested on
    // a live enemy as well as on a removed one.
    for (int k = 0; k < 29; ++k) strike(named("WitherBoss3"));
    EXPECT_EQ(counter("witherhealth3"), 5) << "29 hits only wear it down";
    for (int k = 0; k < 8; ++k) strike(named("Zombie"));
    ASSERT_EQ(live("Zombie"), 0);
    world.loadScene(0);
    // The load takes effect when the next frame starts, and the new level's slots are bound then
    // too; reading earlier would still show the old scene.
    frame();
    std::vector<int> initial;
    for (const HitRow& row : kHitTable) initial.push_back(row.initial);
    EXPECT_EQ(counters(), initial);
    EXPECT_EQ(live("Zombie"), 1);
    // The slot has to refer to the newly created zombie, not to keep a handle to the removed one.
    EXPECT_EQ(object("ZombieGameObject"), &named("Zombie"));
}

}  // namespace
