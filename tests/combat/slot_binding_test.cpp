// When the level starts, PlayerHit binds the object fields left unset to the root
// enemies named after their slots, and warns about enemy names that match no slot and
// slot names used twice; the level plays on either way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entity.h"
#include "engine/world.h"
#include "game/combat/player_hit.h"
#include "support/log_capture.h"

namespace {

// Works on a bare world built in code, without a scene file. Each test creates its enemies first,
// then adds PlayerHit and points hit at it, and runs a frame, which is when the binding happens.
class SlotBindingTest : public ::testing::Test {
protected:
    // Without a parent the entity is a root, the only kind that binding considers.
    engine::Entity& enemy(const std::string& name, engine::Entity* parent = nullptr) {
        engine::Entity& e = world.createEntity(name, parent);
        e.setTag("Enemy");
        return e;
    }
    // Null means the slot is unbound. hit must have been set before this is called.
    engine::Entity* bound(const char* field) const {
        const engine::FieldInfo* f = PlayerHit::staticClassInfo().field(field);
        return std::get<engine::EntityHandle>(f->get(*hit)).get();
    }
    void setField(const char* field, engine::Entity& e) {
        PlayerHit::staticClassInfo().field(field)->set(*hit, e.handle());
    }

    // Declared before world, so it is built first and destroyed last and covers the world's whole
    // lifetime.
    support::LogCapture log;
    engine::World world;
    PlayerHit* hit = nullptr;
};

TEST_F(SlotBindingTest, UnsetFieldsTakeTheFirstRootEnemyOfTheirName) {
    engine::Entity& zombie = enemy("Zombie");
    engine::Entity& wither = enemy("WitherBoss5");
    engine::Entity& ghast = enemy("Ghast7");
    engine::Entity& firstBlaze = enemy("Blaze");
    enemy("Blaze");
    engine::Entity& decoy = enemy("Decoy");
    world.createEntity("Skeleton");  // not tagged: scenery, not an enemy
    engine::Entity& holder = world.createEntity("Group");
    enemy("EnderMan", &holder);  // only root entities stand for their slot
    engine::Entity& hitBox = world.createEntity("HitBox");
    hit = &hitBox.add<PlayerHit>();
    // Has to precede the frame: afterwards the field would already hold the zombie.
    setField("ZombieGameObject", decoy);  // set in the editor: kept

    world.frame(0.02f);

    EXPECT_EQ(bound("ZombieGameObject"), &decoy);
    EXPECT_EQ(bound("Wither5"), &wither);
    EXPECT_EQ(bound("GhastObj7"), &ghast);
    // Of two enemies with one name, the one created first gets the slot.
    EXPECT_EQ(bound("BlazeObj"), &firstBlaze);
    EXPECT_EQ(bound("WhiteSkeletonObj"), nullptr);
    EXPECT_EQ(bound("EndermanGameObject"), nullptr);
    EXPECT_EQ(bound("ZombieGameObject2"), nullptr);
    // The zombie lost its slot to the decoy but stays in the level; binding removes nothing.
    EXPECT_NE(zombie.handle().get(), nullptr);
}

TEST_F(SlotBindingTest, UnknownNamesAndSharedSlotsAreWarnedAboutOnceEach) {
    for (const char* name : {"Zombie1", "zombie", "Zombie9", "Ghast8", "WitherBoss6", "Zombie ",
                             "Zombie2", "Zombie2", "Zombie2", "Skeleton", "BlackSkeleton"})
        enemy(name);
    engine::Entity& hitBox = world.createEntity("HitBox");
    hit = &hitBox.add<PlayerHit>();

    world.frame(0.02f);
    // A second frame shows that the check belongs to the level start; if it ran every frame, each
    // warning would appear twice.
    world.frame(0.02f);

    const std::string unknown = "\" matches no hit slot; strikes on it count for nothing";
    // The whole list is compared, so order counts: unknown names as they were created, then the
    // shared slot, with one line for all three Zombie2. The scene reads -1 because none was loaded
    // into this world.
    const std::vector<std::string> expected = {
        "warning: scene -1: enemy \"Zombie1" + unknown,
        "warning: scene -1: enemy \"zombie" + unknown,
        "warning: scene -1: enemy \"Zombie9" + unknown,
        "warning: scene -1: enemy \"Ghast8" + unknown,
        "warning: scene -1: enemy \"WitherBoss6" + unknown,
        "warning: scene -1: enemy \"Zombie " + unknown,
        "warning: scene -1: hit slot \"Zombie2\" is used by 3 enemies; they share one health, "
        "and only the slot's object is removed",
    };
    EXPECT_EQ(log.warnings(), expected);
    EXPECT_EQ(bound("ZombieGameObject2"), world.findByName("Zombie2"));
    EXPECT_EQ(bound("WhiteSkeletonObj"), world.findByName("Skeleton"));
    EXPECT_EQ(bound("BlackSkeletonObj"), world.findByName("BlackSkeleton"));
}

// Uses the highest numbers that are still valid, next to the invalid ones above: Zombie8 against
// Zombie9, Ghast7 against Ghast8, WitherBoss5 against WitherBoss6. All seven enemy kinds appear.
TEST_F(SlotBindingTest, AWellNamedLevelLogsNothing) {
    for (const char* name : {"Zombie", "Zombie8", "EnderMan8", "BlackSkeleton8", "WitherBoss5",
                             "Skeleton8", "Ghast7", "Blaze8"})
        enemy(name);
    hit = &world.createEntity("HitBox").add<PlayerHit>();
    world.frame(0.02f);
    EXPECT_TRUE(log.warnings().empty());
}

}  // namespace
