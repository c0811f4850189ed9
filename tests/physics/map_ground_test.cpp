// A Tiled map's "Ground" layer, built by the map loader, is ground bodies stand on.

#include <filesystem>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Loads a map scene, finds the ground entity the loader made and drops crates on it at four
// places. Their resting heights show the surface, and point queries then show that the ground is
// solid inside and empty beside the block.
TEST(MapGround, GroundLayerOfAMapIsSolidGroundOnLayer8) {
    engine::World world({std::filesystem::path(__FILE__).parent_path() / "content", {}});
    world.loadSceneNow(1);  // levels/ground.tmj: a pit at x 2-4, a block at x 8-10
    engine::Entity* ground = world.findByName("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->layer(), 8);
    const auto* collider = ground->get<engine::TileGroundCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->outlines().size(), 1u);

    struct Drop {
        float x, restsAt;
    };
    // Crates are 1 high, so they rest half a unit above the surface: 2.5 on ground at y 2, 1.5 in
    // the pit, 3.5 on the block.
    const Drop drops[] = {{0.5f, 2.5f}, {3.0f, 1.5f}, {6.5f, 2.5f}, {9.0f, 3.5f}};
    std::vector<engine::Entity*> crates;
    for (const Drop& d : drops) {
        engine::Entity& crate = world.createEntity("Crate");
        crate.setPosition({d.x, 6.0f, 0.0f});
        crate.add<engine::Rigidbody2D>();
        crate.add<engine::BoxCollider2D>().setSize({0.9f, 1.0f});
        crates.push_back(&crate);
    }
    // Three seconds, ample for the longest fall of 4.5 units.
    for (int i = 0; i < 150; ++i) world.frame(engine::Time::kFixedDeltaTime);
    for (std::size_t i = 0; i < crates.size(); ++i)
        EXPECT_NEAR(crates[i]->position().y, drops[i].restsAt, 0.03f)
            << "dropped at x " << drops[i].x;

    engine::Physics2D& physics = world.physics();
    EXPECT_TRUE(physics.overlapCircle({8.5f, 2.5f}, 0.0f, layers({8})));
    // Same height as the point before, but past the block's right side at x 10.
    EXPECT_FALSE(physics.overlapCircle({10.5f, 2.5f}, 0.0f, layers({8})));
    EXPECT_TRUE(physics.overlapCircle({6.0f, 0.5f}, 0.1f, layers({8})));  // deep inside
}

}  // namespace
}  // namespace physics_test
