// Parallax layers scroll at their fraction of the camera's movement, repeat across the
// view, and may cover the view's height at any screen shape.

#include "engine/render/parallax.h"
#include "engine/render/camera2d.h"
#include "render_fixture.h"

namespace {

using engine::Color;

const Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class ParallaxTest : public RenderFixture {
protected:
    engine::Entity& camera = world->createEntity("Camera");
    engine::Parallax* layer = nullptr;

    void SetUp() override {
        // 10 units tall: 72 px per unit. The stripe is 2 x 1 units: red, then blue.
        camera.add<engine::Camera2D>().viewHeight = 10;
        paintSheet(
            "stripe", 16, 8, {kRed}, {kBlue},
            R"({"pixelsPerUnit": 8, "frames": [{"name": "stripe", "rect": [0, 0, 16, 8]}]})");
        layer = &world->createEntity("Hills").add<engine::Parallax>();
        layer->sprite = "art/stripe.png#stripe";
    }
};

TEST_F(ParallaxTest, ALayerFollowsItsShareOfTheCameraAndRepeats) {
    struct Case {
        float factor;
        Color at676;
        const char* why;
    };
    for (const Case& c : {
             Case{0.0f, kRed, "fixed on the screen"},
             Case{0.5f, kBlue, "half the camera's 2 units: shifted one unit, half a stripe"},
             Case{1.0f, kRed, "with the world: a whole stripe, the same picture"},
         }) {
        layer->factor = {c.factor, 1};
        camera.setPosition({0, 0, 0});
        Frame frame(*world, 1280, 720);
        frame.draw();
        EXPECT_EQ(frame.at(676, 340), kRed) << "the stripe starts at the world origin";
        EXPECT_EQ(frame.at(676 - 144, 340), kRed) << "and repeats to the left";
        camera.setPosition({2, 0, 0});
        frame.draw();
        EXPECT_EQ(frame.at(676, 340), c.at676) << c.why;
    }
}

TEST_F(ParallaxTest, FittedToTheViewHeightItCoversTopToBottomOnEveryShape) {
    layer->factor = {0, 0};
    layer->fitViewHeight = true;
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 720}}) {
        SCOPED_TRACE(w);
        Frame frame(*world, w, h);
        frame.draw();
        // 20 x 10 units: red from the centre rightwards for 10 units, blue to its left.
        for (int y : {0, h / 2, h - 1}) {
            EXPECT_EQ(frame.at(w / 2 + 5, y), kRed);
            EXPECT_EQ(frame.at(w / 2 - 5, y), kBlue);
        }
    }
}

}  // namespace
