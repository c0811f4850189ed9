// Drawing between physics steps: at 60 frames a second the 50 Hz step leaves one frame in
// six without a step, so bodies are drawn between their last two steps and the camera
// with them; game logic keeps the real places.

#include "engine/render/camera2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics2D;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct Drawn {
    Vec3 hero, child;
    engine::Vec2 view;
};

class DrawnPoseTest : public PhysicsTest {
protected:
    // Runs right at a steady 6 units a second, gravity off, with a child (its sprite).
    engine::Entity& runner() {
        engine::Entity& hero = make("Hero", {0.0f, 5.0f});
        body(hero, 0.0f).setVelocity({6.0f, 0.0f});
        box(hero, {0.8f, 1.8f});
        world.createEntity("Sprite", &hero).setLocalPosition({0.0f, 0.5f, 0.0f});
        return hero;
    }
    Drawn drawnNow(engine::Entity& hero, engine::Camera2D* camera) {
        const Physics2D::DrawnPoses poses(world.physics(), world.stepFraction());
        return {hero.position(), hero.children()[0]->position(),
                camera ? camera->viewCentre(16.0f / 9.0f) : engine::Vec2{}};
    }
};

TEST_F(DrawnPoseTest, RunningRightTheDrawnPlaceGrowsEveryFrameWhileTheRealOneStallsSome) {
    engine::Entity& hero = runner();
    auto& camera = world.createEntity("Camera").add<engine::Camera2D>();
    camera.target = hero.handle();
    camera.smoothTime = 0.0f;
    world.frame(kFrame);
    Drawn last = drawnNow(hero, &camera);
    float lastReal = hero.position().x;
    int stalls = 0;
    for (int frame = 0; frame < 120; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        world.frame(kFrame);
        const Vec3 real = hero.position();
        const Drawn now = drawnNow(hero, &camera);
        EXPECT_GT(now.hero.x, last.hero.x);
        EXPECT_GT(now.view.x, last.view.x);
        // Children go with their body, and the real places come back afterwards.
        EXPECT_FLOAT_EQ(now.child.y - now.hero.y, 0.5f);
        EXPECT_EQ(hero.position(), real);
        // Drawn no further on than the last step reached.
        EXPECT_LE(now.hero.x, real.x);
        if (real.x == lastReal) ++stalls;
        lastReal = real.x;
        last = now;
    }
    EXPECT_EQ(stalls, 20);  // the judder the drawing hides: one frame in six has no step
}

TEST_F(DrawnPoseTest, ABodyMovedSinceItsLastStepIsDrawnWhereItIs) {
    engine::Entity& hero = runner();
    world.frame(kFrame);
    world.frame(kFrame);
    hero.setPosition({40.0f, 5.0f, 0.0f});  // a respawn between steps
    EXPECT_EQ(drawnNow(hero, nullptr).hero, hero.position());
    engine::Entity& wall = make("Wall", {3.0f, 5.0f});  // no body: never shifted
    box(wall, {1.0f, 1.0f});
    world.frame(kFrame);
    EXPECT_EQ(drawnNow(hero, nullptr).hero.y, 5.0f);
    const Physics2D::DrawnPoses poses(world.physics(), world.stepFraction());
    EXPECT_EQ(wall.position(), (Vec3{3.0f, 5.0f, 0.0f}));
}

}  // namespace
}  // namespace physics_test
