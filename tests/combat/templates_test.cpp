// The enemy, hazard and effect templates the levels place: what each must carry for the
// combat rules to reach it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "arena.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_desc.h"
#include "engine/scene/scene_library.h"
#include "game/combat/attack.h"
#include "game/combat/destroy_game_object.h"
#include "game/combat/skeleton_movement.h"
#include "game/combat/zombie_atk.h"

namespace {

namespace fs = std::filesystem;
using combat_test::ArenaTest;

struct EnemyTemplate {
    const char* path;
    const char* name;  ///< the kind's first slot
};

// One entry for each enemy kind. The walker count in EveryEnemyIsATaggedTriggerThatHurtsAndWalks
// is fixed at 7 and must change together with this list.
const EnemyTemplate kEnemies[] = {
    {"enemies/zombie", "Zombie"},
    {"enemies/enderman", "EnderMan"},
    {"enemies/black_skeleton", "BlackSkeleton"},
    {"enemies/wither_boss", "WitherBoss"},
    {"enemies/skeleton", "Skeleton"},
    {"enemies/ghast", "Ghast"},
    {"enemies/blaze", "Blaze"},
};

// Starts from an arena with no enemies of its own, places templates into it by path and checks
// their components right after placing, without running a frame.
class TemplatesTest : public ArenaTest {
protected:
    TemplatesTest() { arena(); }
    engine::Entity& place(const std::string& path) {
        return world.instantiate(world.library().loadTemplate(path), {0.0f, 0.0f, 0.0f});
    }
    /// The sprite's sheet and sidecar exist under content/.
    void expectArt(const engine::Entity& e) {
        const auto* sprite = e.get<engine::SpriteRenderer>();
        // A fatal check leaves only this helper, not the calling test. It guards the dereference
        // below, and the caller goes on with its other checks.
        ASSERT_NE(sprite, nullptr) << e.name();
        // The sprite field holds a path relative to the content folder. The sidecar has the same
        // path with its extension changed to .json.
        const fs::path png = fs::path(SWORDBOW_CONTENT) / sprite->sprite;
        EXPECT_TRUE(fs::exists(png)) << png;
        EXPECT_TRUE(fs::exists(fs::path(png).replace_extension(".json"))) << png;
    }
    // Asks for the base collider class, so the shape does not matter here. The test of the hero's
    // body is the one that insists on a box.
    void expectTrigger(const engine::Entity& e) {
        const auto* collider = e.get<engine::Collider2D>();
        ASSERT_NE(collider, nullptr) << e.name();
        EXPECT_TRUE(collider->isTrigger()) << e.name();
        EXPECT_EQ(e.get<engine::Rigidbody2D>(), nullptr) << e.name() << ": moved directly, no body";
    }
    // Reads the effect reference through the class info, as PlayerHurt is a reflected field, and
    // compares the template's path and not a loaded object.
    void expectAttack(const engine::Entity& e) {
        const auto* attack = e.get<Attack>();
        ASSERT_NE(attack, nullptr) << e.name();
        const auto hurt = attack->classInfo().field("PlayerHurt")->get(*attack);
        EXPECT_EQ(std::get<engine::TemplateRef>(hurt).path, "effects/hit_player") << e.name();
    }
};

TEST_F(TemplatesTest, EveryEnemyIsATaggedTriggerThatHurtsAndWalks) {
    int chasers = 0, standOff = 0;
    for (const EnemyTemplate& t : kEnemies) {
        SCOPED_TRACE(t.path);
        engine::Entity& e = place(t.path);
        // The placed object must carry the slot's exact name, because strikes and slot binding
        // both go by name. A template named otherwise would give enemies that cannot be worn down.
        EXPECT_EQ(e.name(), t.name);
        EXPECT_EQ(e.tag(), "Enemy");
        EXPECT_EQ(e.layer(), 10);
        expectArt(e);
        expectTrigger(e);
        expectAttack(e);
        // An enemy walks by one of two components, ZombieAtk or SkeletonMovement, and a speed of 0
        // would leave it standing.
        if (const auto* z = e.get<ZombieAtk>()) {
            ++chasers;
            EXPECT_GT(z->speed, 0.0f);
        }
        if (const auto* s = e.get<SkeletonMovement>()) {
            ++standOff;
            EXPECT_GT(s->speed, 0.0f);
        }
    }
    // An enemy with neither component would make the sum 6, one with both would make it 8. The two
    // checks below see to it that each way of walking is used at least once.
    EXPECT_EQ(chasers + standOff, 7) << "one walker each";
    EXPECT_GT(chasers, 0);
    EXPECT_GT(standOff, 0);
}

TEST_F(TemplatesTest, HazardsHurtAndStandStill) {
    for (const char* path : {"hazards/spikes", "hazards/lava"}) {
        SCOPED_TRACE(path);
        engine::Entity& e = place(path);
        EXPECT_EQ(e.layer(), 11);
        // Slot binding looks at everything tagged Enemy, so a tagged hazard would be reported as
        // an enemy whose name matches no slot.
        EXPECT_NE(e.tag(), "Enemy") << "not an enemy slot";
        expectArt(e);
        expectTrigger(e);
        expectAttack(e);
        EXPECT_EQ(e.get<ZombieAtk>(), nullptr);
        EXPECT_EQ(e.get<SkeletonMovement>(), nullptr);
    }
}

// Effects are spawned on each hit and nothing else clears them away in these tests, so the
// template itself must bring the component that removes it.
TEST_F(TemplatesTest, HitEffectsRemoveThemselves) {
    for (const char* path : {"effects/hit_player", "effects/hit_enemy"}) {
        SCOPED_TRACE(path);
        engine::Entity& e = place(path);
        expectArt(e);
        EXPECT_NE(e.get<DestroyGameObject>(), nullptr);
        EXPECT_EQ(e.get<engine::Collider2D>(), nullptr) << "an effect touches nothing";
    }
}

// Only the hero's root, the object named "PlayerMovement", counts for contact damage;
// its upper body is a child of another name. Every enemy moving along the hero's ground
// line must therefore reach down into the root's collider, hovering flyers included.
TEST_F(TemplatesTest, EveryEnemyReachesDownToTheHerosNamedBody) {
    // Reads the template's description instead of placing a hero, so only the fields written in
    // the template are seen.
    const engine::Template& hero = *world.library().loadTemplate("hero/hero").tmpl;
    // A value no real body would have: if the root has no box collider it stays at -1 and the
    // assertion after the loop fails.
    float heroTop = -1.0f;
    for (const engine::ComponentDesc& c : hero.root.components()) {
        if (c.cls->name != "BoxCollider2D") continue;
        // Used for whichever of the two fields the template leaves out.
        engine::Vec2 size{1.0f, 1.0f}, offset;
        for (const engine::FieldSetting& f : c.fields) {
            if (f.field->name == "size") size = std::get<engine::Vec2>(f.value);
            if (f.field->name == "offset") offset = std::get<engine::Vec2>(f.value);
        }
        // The offset is the box's centre, so half the height is added. A box 2 high with offset 1
        // ends at 2.
        heroTop = offset.y + size.y / 2;
    }
    ASSERT_GT(heroTop, 0.0f) << "the hero's root carries a box collider";
    for (const EnemyTemplate& t : kEnemies) {
        const auto* box = place(t.path).get<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr) << t.path;
        // Lower edge of the trigger, from the same formula with half the height subtracted: offset
        // 1 and height 1.5 give 0.25. Both edges are measured from their own object's origin, so
        // the comparison holds for two objects standing at the same height.
        const float bottom = box->offset().y - box->size().y / 2;
        // Asks for more than 0.2 of overlap, not mere contact. For a hero's body ending at 1, the
        // trigger has to start below 0.8.
        EXPECT_LT(bottom, heroTop - 0.2f) << t.path << ": its trigger starts " << bottom
                                          << " above its feet, the hero's body ends at " << heroTop;
    }
}

}  // namespace
