/*
 * Renders one fixed scene to PNG files at several sizes and checks single pixels of the files read
 * back. The scene is built before each test, then a helper writes the picture and returns its path
 * for the test to load. Probe points are worked out from the camera's scale and the canvas layout,
 * so moving or resizing anything in the scene means working them out again. World boxes and UI are
 * placed so that a wrong order, mirror or scale changes the colour at a probe.
 */
#include "engine/render/offscreen.h"

#include "engine/render/camera2d.h"
#include "engine/render/parallax.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

using engine::Color;

namespace {

// The known scene: a camera at the origin showing 10 units of height (72 px per unit at
// 1280x720), boxes in several sorting orders, a two-frame sprite sheet drawn plain and
// mirrored, a parallax band fixed to the bottom of the screen and a UI panel with text.
class ScreenshotTest : public RenderFixture {
protected:
    // The same colour as the camera's "#102030", written as numbers for comparing.
    const Color background{16, 32, 48, 255};
    const Color red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    const Color yellow{255, 255, 0, 255}, magenta{255, 0, 255, 255}, cyan{0, 255, 255, 255};
    const Color band{90, 60, 30, 255};

    // Makes a 2 x 2 box at y 0 and returns its entity, so a caller can still move it or switch it
    // off.
    engine::Entity& box(const char* name, float x, const char* color, int order) {
        auto& e = world->createEntity(name);
        e.setPosition({x, 0, 0});
        auto& s = e.add<engine::SpriteRenderer>();
        s.color = color;
        s.size = {2, 2};
        s.sortingOrder = order;
        return e;
    }

    void SetUp() override {
        // Frame 0 is all yellow and frame 1 is magenta on the left and cyan on the right, so a
        // wrong frame and a wrong mirroring give different colours.
        paintSheet("hero", 8, 8, {yellow, magenta}, {yellow, cyan},
                   R"({"pixelsPerUnit": 8, "pivot": [0, 0],
                       "frames": [{"name": "stand", "rect": [0, 0, 8, 8]},
                                  {"name": "step", "rect": [8, 0, 8, 8]}]})");
        paintSheet("band", 8, 8, {band}, {band},
                   R"({"pixelsPerUnit": 8, "frames": [{"name": "band", "rect": [0, 0, 8, 8]}]})");

        auto& camera = world->createEntity("Camera").add<engine::Camera2D>();
        camera.viewHeight = 10;
        camera.backgroundColor = "#102030";

        // Blue is made first but sorts above red; yellow shares red's order and comes later.
        box("Blue", 1, "#0000FF", 1);
        box("Green", -1, "#00FF00", -1);
        box("Red", 0, "#FF0000", 0);
        box("Yellow", 0.5f, "#FFFF00", 0).setPosition({0.5f, -1, 0});  // overlaps red's lower half
        // White in the highest order, right over Red: if inactive entities were drawn, it would
        // hide several of the probed overlaps.
        box("Hidden", 0, "#FFFFFF", 5).setActive(false);

        // The pivot is the bottom-left corner, so the hero at x 3 covers 3 to 4. The one at -4 is
        // flipped about its pivot and covers -5 to -4.
        for (float x : {3.0f, -4.0f}) {
            auto& hero = world->createEntity("Hero");
            hero.setPosition({x, 1, 0});
            if (x < 0) hero.setLocalScale({-1, 1, 1});
            auto& s = hero.add<engine::SpriteRenderer>();
            s.sprite = "art/hero.png";
            s.frame = 1;
        }

        auto& layer = world->createEntity("Band");
        // The view is 10 units high around the origin, so y -5 is its bottom edge.
        layer.setPosition({0, -5, 0});
        auto& p = layer.add<engine::Parallax>();
        p.sprite = "art/band.png";
        p.factor = {0, 0};

        auto& hud = world->createEntity("Hud");
        hud.add<engine::Canvas>();
        auto& panel = world->createEntity("Panel", &hud);
        auto& rect = panel.add<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.position = {10, 10};
        rect.size = {300, 100};
        panel.add<engine::Image>().color = "#FFFFFF";
        auto& label = world->createEntity("Label", &panel);
        auto& labelRect = label.add<engine::UiRect>();
        // Anchors from corner to corner with a size of 0 stretch the label over the whole panel.
        labelRect.anchorMin = {0, 0};
        labelRect.anchorMax = {1, 1};
        labelRect.size = {0, 0};
        auto& text = label.add<engine::Text>();
        text.text = "HEALTH 100";
        text.color = "#000000";
        text.fontSize = 40;
        text.bold = true;

        auto& off = world->createEntity("OffButton", &hud);
        auto& offRect = off.add<engine::UiRect>();
        // Anchor and pivot are both the top-right corner, so the button lies 10 px in from the
        // right and the top: x 1170 to 1270, y 10 to 110 at 1280 x 720.
        offRect.anchorMin = offRect.anchorMax = {1, 0};
        offRect.pivot = {1, 0};
        offRect.position = {-10, 10};
        offRect.size = {100, 100};
        off.add<engine::Image>();
        off.add<engine::Button>().interactable = false;
    }

    // The size is part of the name, so two shots in one test don't overwrite each other. A failed
    // write is recorded but doesn't stop the test, so callers must check loaded() before they read
    // pixels.
    std::filesystem::path shot(int w, int h) {
        auto file = content / ("shot_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        EXPECT_TRUE(engine::renderWorldToPng(*world, file, w, h));
        return file;
    }
};

TEST_F(ScreenshotTest, WorldDrawsBySortingOrderThenCreationOrder) {
    Picture pic(shot(1280, 720));
    ASSERT_TRUE(pic.loaded());
    ASSERT_EQ(pic.width(), 1280);
    ASSERT_EQ(pic.height(), 720);
    struct Probe {
        int x, y;
        Color expected;
        const char* why;
    };
    // At 72 px per unit around (640, 360), Green covers x 496 to 640, Red 568 to 712 and Blue 640
    // to 784, all at y 288 to 432. Yellow covers x 604 to 748, y 360 to 504. So (600, 330) lies in
    // Green and Red only, and (620, 420) in Green, Red and Yellow.
    for (const Probe& p : {
             Probe{5, 360, background, "clear colour"},
             Probe{520, 360, green, "green alone"},
             Probe{600, 330, red, "red over green (higher order)"},
             Probe{680, 330, blue, "blue over red (higher order, made earlier)"},
             Probe{760, 330, blue, "blue alone"},
             Probe{620, 420, yellow, "yellow over red (same order, made later)"},
             Probe{640, 470, yellow, "yellow below red"},
             Probe{870, 250, magenta, "sprite frame 1, left half"},
             Probe{915, 250, cyan, "sprite frame 1, right half"},
             Probe{290, 250, cyan, "mirrored sprite: right half on the left"},
             Probe{340, 250, magenta, "mirrored sprite: left half on the right"},
             Probe{20, 710, band, "parallax band at the bottom of the view"},
             Probe{1270, 700, band, "parallax band repeats across the view"},
         })
        EXPECT_EQ(pic.at(p.x, p.y), p.expected) << p.why << " at " << p.x << "," << p.y;
}

TEST_F(ScreenshotTest, UiPanelTextAndDisabledLookSitOnTheCanvas) {
    Picture pic(shot(1280, 720));
    ASSERT_TRUE(pic.loaded());
    EXPECT_EQ(pic.at(15, 15), (Color{255, 255, 255, 255})) << "panel corner";
    // Counts near-black pixels over the panel's 300 x 100 area. The clear colour's red of 16 would
    // count too, which is why the panel's white is checked first.
    int dark = 0;
    for (int y = 10; y < 110; ++y)
        for (int x = 10; x < 310; ++x)
            if (pic.at(x, y).r < 64) ++dark;
    EXPECT_GT(dark, 500) << "the label's glyphs";
    // Disabled: white tinted by half-transparent grey over the clear colour.
    const Color off = pic.at(1220, 60);
    // Half of grey 128 plus half of the background's 16 gives 72 for red; with 48 it gives 88 for
    // blue.
    EXPECT_NEAR(off.r, (128 + 16) / 2, 3);
    EXPECT_NEAR(off.b, (128 + 48) / 2, 3);
}

TEST_F(ScreenshotTest, OtherShapesSeeTheSameHeightAndKeepUiInTheCorners) {
    // Square: the view shows 10 units of height, so a unit is 72 px again at 720 high.
    Picture square(shot(720, 720));
    ASSERT_TRUE(square.loaded());
    // Row 330 is above Yellow's top at 360, so only the row of boxes is seen: x 320 is in Red over
    // Green, x 400 in Blue over Red.
    EXPECT_EQ(square.at(360 - 40, 330), red);
    EXPECT_EQ(square.at(360 + 40, 330), blue);
    // The canvas scale is 720 / 1280; the top-left panel stays in the top-left corner.
    EXPECT_EQ(square.at(8, 8), (Color{255, 255, 255, 255}));
    // The panel's 10 px margin shrinks to about 5.6, so pixel 4 is still outside it and pixel 8 is
    // inside.
    EXPECT_EQ(square.at(4, 4), background);
    EXPECT_EQ(square.at(10 + 300 * 720 / 1280 + 2, 20), background) << "panel scaled to 169 px";
    // A wide phone (2400x1080): 108 px per unit, the red box centred.
    Picture wide(shot(2400, 1080));
    ASSERT_TRUE(wide.loaded());
    // Red reaches 108 px each way from (1200, 540). The point is left of Blue, which starts at
    // 1200, and above Yellow, which starts at 540.
    EXPECT_EQ(wide.at(1200 - 60, 540 - 60), red);
    EXPECT_EQ(wide.at(2400 - 20, 1080 - 20), band);
    EXPECT_EQ(wide.at(20, 20), (Color{255, 255, 255, 255})) << "panel at 10*1.5 px";
}

TEST_F(ScreenshotTest, UnwritableFileFailsAndSaysSo) {
    // A missing folder is not created; the failure comes back as false.
    EXPECT_FALSE(engine::renderWorldToPng(*world, content / "missing_folder" / "x.png"));
}

}  // namespace
