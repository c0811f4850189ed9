// The level's view with its HUD on the real camera and HUD templates: the hero's ground
// line clears the on-screen controls on every screen shape, a fall through a pit stops
// the camera and darkens the screen on the way to the fall boundary, and a steady run
// scrolls the view evenly at any display rate.

#include <gtest/gtest.h>

#include "engine/audio/sound.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera2d.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_tree.h"
#include "game/player/pit_fall_fade.h"
#include "hero_fixture.h"

namespace player_test {
namespace {

// The camera bounded as a `width` x 20 map at the origin would bound it.
std::string viewAndHud(int width) {
    return R"(
    {"template": "level/camera", "overrides": {"Camera2D.target": "/PlayerMovement",
      "Camera2D.boundsFromMap": false, "Camera2D.boundsMin": [0, 0], "Camera2D.boundsMax": [)" +
           std::to_string(width) + R"(, 20]}},
    {"template": "ui/level_hud"},)";
}
const std::string kViewAndHud = viewAndHud(100);

class LevelViewTest : public HeroTest {
protected:
    engine::Camera2D& camera() { return *named("MainCamera").get<engine::Camera2D>(); }
    PitFallFade& fall() { return *named("LevelHud").get<PitFallFade>(); }

    /// The screen row of a world height, on a screen of w x h pixels.
    float screenY(float worldY, float w, float h) {
        const engine::Vec2 centre = camera().viewCentre(w / h);
        return h / 2 - (worldY - centre.y) * h / camera().viewHeight;
    }
    /// The view's left edge in pixels of a 1280x720 screen, as the renderer draws it:
    /// with moving bodies between their last two steps.
    float drawnScrollX() {
        const engine::Physics2D::DrawnPoses poses(world().physics(), world().stepFraction());
        const float pixelsPerUnit = 720.0f / camera().viewHeight;
        return camera().viewCentre(1280.0f / 720.0f).x * pixelsPerUnit;
    }
    /// The highest screen row of the on-screen controls.
    float controlsTop(float w, float h) {
        const engine::CanvasView canvas(w, h);
        float top = h;
        for (const engine::UiElement& e : engine::collectUi(world(), canvas, false)) {
            engine::Entity* parent = e.entity->parent();
            if (parent && parent->get<engine::TouchOverlay>())
                top = std::min(top, canvas.toScreen(e.rect).y);
        }
        return top;
    }
};

TEST_F(LevelViewTest, TheGroundLineStaysAboveTheControlsOnEveryScreen) {
    // The lowest ground a level can have: its bottom row, top at y = 1.
    load({{50, 0.5f, 100, 1}}, {20, 1}, "", kViewAndHud);
    settle();
    frames(60);  // the camera has caught up
    const float feet = hero().position().y;
    for (const auto& [w, h] : {std::pair{1280.0f, 720.0f}, {2400.0f, 1080.0f}, {1024.0f, 768.0f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h)));
        const float top = controlsTop(w, h);
        ASSERT_LT(top, h) << "no controls found";
        EXPECT_LT(screenY(feet, w, h), top);
        // An enemy's feet there too: a full tile of it shows above the controls.
        EXPECT_LT(screenY(feet + 1.0f, w, h), top);
    }
}

TEST_F(LevelViewTest, AFallThroughAPitStopsTheCameraAndDarkensTowardsTheFallBoundary) {
    // Ground to x = 12, then nothing: holding right runs the hero into the pit.
    load({{6, 0.5f, 12, 1}}, {8, 1}, "", kViewAndHud);
    settle();
    const int fallsBefore = engine::Sound::playCount("fall");
    holdAxis(1.0f);
    float darkness = 0.0f;
    bool stoppedBeforeFloor = false;
    engine::Vec3 stoppedAt;
    while (hero().position().y > -49.0f && world().frameCount() < 2000) {
        frame();
        const float y = hero().position().y;
        if (!fall().falling()) {
            stoppedBeforeFloor = stoppedBeforeFloor || !camera().target;
            EXPECT_EQ(fall().darkness(), 0.0f);
            continue;
        }
        if (stoppedAt == engine::Vec3{}) stoppedAt = camera().entity().position();
        EXPECT_LT(y, 0.0f) << "falling only below the map's bottom";
        EXPECT_FALSE(camera().target) << "the camera lets go of the hero";
        EXPECT_EQ(camera().entity().position(), stoppedAt) << "and stays where it was";
        EXPECT_GE(fall().darkness(), darkness) << "darker all the way down, at " << y;
        darkness = fall().darkness();
    }
    ASSERT_TRUE(fall().falling()) << "the hero never fell";
    EXPECT_FALSE(stoppedBeforeFloor);
    EXPECT_GT(darkness, 0.95f);
    EXPECT_EQ(named("FallFade").get<engine::Image>()->color.substr(0, 2), "#F")
        << named("FallFade").get<engine::Image>()->color;
    EXPECT_EQ(engine::Sound::playCount("fall"), fallsBefore + 1) << "once per fall";
}

TEST_F(LevelViewTest, ASteadyRunScrollsTheViewAlikeEveryFrameAtAnyDisplayRate) {
    // The steps come at 50 Hz: at other rates some frames hold no step, or two, and a
    // follow smoothing the steps' own places would add their jolts to the drawn scroll.
    for (const int hz : {50, 60, 75, 120, 144}) {
        SCOPED_TRACE(std::to_string(hz) + " Hz");
        load({{250, 0.5f, 500, 1}}, {20, 1}, "", viewAndHud(500));
        settle();
        holdAxis(1.0f);
        const float dt = 1.0f / static_cast<float>(hz);
        frames(hz, dt);  // up to speed, and the camera has caught up
        std::vector<float> scroll;
        float last = drawnScrollX();
        for (int i = 0; i < 240; ++i) {
            frame(dt);
            const float now = drawnScrollX();
            scroll.push_back(now - last);
            last = now;
        }
        ASSERT_LT(hero().position().x, 480.0f) << "ran off the ground";
        float mean = 0.0f;
        for (const float s : scroll) mean += s / static_cast<float>(scroll.size());
        ASSERT_GT(mean, 1.0f) << "the view hardly moved";
        for (std::size_t i = 0; i < scroll.size(); ++i)
            EXPECT_NEAR(scroll[i], mean, 0.1f * mean) << "frame " << i;
    }
}

}  // namespace
}  // namespace player_test
