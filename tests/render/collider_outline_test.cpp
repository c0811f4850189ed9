// Collider outlines while RenderSettings::showColliders is on: each kind of collider in
// its colour, over the world and under the UI, and nothing while it is off.

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera2d.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

namespace {

using engine::Color;

// Compared exactly, with no tolerance. A collider with no body, a collider on a Rigidbody2D and a
// trigger each expect a different colour.
const Color kSolid{0, 255, 64, 255}, kMoving{0, 230, 255, 255}, kTrigger{255, 230, 0, 255};

class ColliderOutlineTest : public RenderFixture {
protected:
    void SetUp() override {
        // 10 units tall: 72 px per unit, the origin at the centre of the screen.
        world->createEntity("Camera").add<engine::Camera2D>().viewHeight = 10;
        // The sprite has the same 2 x 2 size as the collider, so both top edges fall on y 360 - 72
        // = 288 and one pixel shows which is drawn on top.
        box("Ground", {0, 0}, false).entity().add<engine::SpriteRenderer>().size = {2, 2};
        box("Trigger", {4, 0}, true);
        auto& ball = world->createEntity("Ball");
        ball.setPosition({-4, 0, 0});
        // Without this, gravity could move the ball during the frame stepped below, and its
        // outline would miss the probed pixels.
        ball.add<engine::Rigidbody2D>().setGravityScale(0);
        ball.add<engine::CircleCollider2D>().setRadius(1);
        world->frame(1.0f / 60);
    }
    // The switch is static and outlives the fixture, so it is put back here even when a test
    // fails. The first test counts on starting with it off.
    void TearDown() override { engine::RenderSettings::showColliders = false; }

    engine::BoxCollider2D& box(const char* name, engine::Vec2 at, bool trigger) {
        auto& e = world->createEntity(name);
        e.setPosition({at.x, at.y, 0});
        auto& b = e.add<engine::BoxCollider2D>();
        b.setSize({2, 2});
        b.setTrigger(trigger);
        return b;
    }
};

TEST_F(ColliderOutlineTest, EachColliderShowsItsOutlineOnlyWhileSwitchedOn) {
    Frame frame(*world, 1280, 720);
    frame.draw();
    EXPECT_EQ(frame.at(640, 288), (Color{255, 255, 255, 255})) << "off: the sprite's top edge";
    engine::RenderSettings::showColliders = true;
    // The same Frame draws again, so the switch has to take effect between two draws of one
    // renderer.
    frame.draw();
    EXPECT_EQ(frame.at(640, 288), kSolid) << "the static box's top edge, over its sprite";
    EXPECT_EQ(frame.at(640, 360), (Color{255, 255, 255, 255})) << "only the outline";
    EXPECT_EQ(frame.at(640 + 4 * 72, 288), kTrigger);
    EXPECT_EQ(frame.at(640 - 4 * 72, 288), kMoving) << "the ball's top";
    // The ball's centre is at x -4 and its radius is 1, so its right side is at -3 units, pixel
    // 640 - 216 = 424.
    EXPECT_EQ(frame.at(640 - 3 * 72, 360), kMoving) << "the ball's right side";
}

TEST_F(ColliderOutlineTest, TheUiStaysOverTheOutlines) {
    engine::RenderSettings::showColliders = true;
    auto& hud = world->createEntity("Hud");
    hud.add<engine::Canvas>();
    auto& cover = world->createEntity("Cover", &hud);
    auto& rect = cover.add<engine::UiRect>();
    // Half of 200 is 100 px, more than the 72 px from the centre up to the box's top edge, so the
    // probed outline pixel lies under the cover.
    rect.size = {400, 200};
    cover.add<engine::Image>().color = "#000000";
    Frame frame(*world, 1280, 720);
    frame.draw();
    EXPECT_EQ(frame.at(640, 288), (Color{0, 0, 0, 255}));
}

}  // namespace
