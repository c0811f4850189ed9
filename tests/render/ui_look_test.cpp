// How UI elements look: a button's normal, pressed and disabled looks (sprites and
// tints), nine-sliced frames at two screen sizes, and text alignment and shadow.

#include <array>

#include "engine/render/camera2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_pointers.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Vec2;

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
const Color kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class UiLookTest : public RenderFixture {
protected:
    // Built while the fixture is constructed, so it relies on the base class having made the world
    // already; its Canvas is added later, in SetUp.
    engine::Entity& hud = world->createEntity("Hud");

    void SetUp() override {
        // Black makes blended colours easy to predict and lets an empty pixel compare equal to
        // kBlack.
        world->createEntity("Camera").add<engine::Camera2D>().backgroundColor = "#000000";
        hud.add<engine::Canvas>();
    }

    /// An element with its top-left corner at `at` on the reference canvas.
    engine::Entity& element(const char* name, Vec2 at, Vec2 size) {
        auto& e = world->createEntity(name, &hud);
        auto& rect = e.add<engine::UiRect>();
        // With anchors and pivot all at (0, 0), position is simply the corner's distance right and
        // down from the canvas's top-left. At 1280 x 720 a canvas unit is one pixel, so tests can
        // reuse these numbers as pixel positions.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.position = at;
        rect.size = size;
        return e;
    }
};

TEST_F(UiLookTest, AButtonShowsTheLookOfItsState) {
    paintSheet("look", 8, 8, {kRed, kGreen, kBlue}, {kRed, kGreen, kBlue},
               R"({"frames": [{"name": "normal", "rect": [0, 0, 8, 8]},
                              {"name": "pressed", "rect": [8, 0, 8, 8]},
                              {"name": "disabled", "rect": [16, 0, 8, 8]}]})");
    auto& art = element("Art", {100, 100}, {100, 100});
    art.add<engine::Image>().sprite = "art/look.png#normal";
    auto& artButton = art.add<engine::Button>();
    artButton.pressedSprite = "art/look.png#pressed";
    artButton.disabledSprite = "art/look.png#disabled";
    // White tints leave the sprites' own colours unchanged, so the exact comparisons with green
    // and blue below test the sprite swap alone.
    artButton.pressedColor = artButton.disabledColor = "#FFFFFF";
    auto& tinted = element("Tinted", {300, 100}, {100, 100});
    // No sprite is set: the image draws as plain white, and any change of colour comes from the
    // button's tint.
    tinted.add<engine::Image>();
    auto& tintedButton = tinted.add<engine::Button>();  // default tints over white

    engine::UiPointers pointers;
    const engine::CanvasView view(1280, 720);
    Frame frame(*world, 1280, 720);
    // Draws afresh on each call, so it shows the pointer and button state of that moment, then
    // samples the centres of both 100-unit squares.
    auto looks = [&] {
        frame.draw({&pointers, false});
        return std::pair{frame.at(150, 150), frame.at(350, 150)};
    };
    EXPECT_EQ(looks(), std::pair(kRed, kWhite));

    // Collected once and reused for all pointer calls, which holds because no element moves or
    // changes size in this test.
    const auto elements = engine::collectUi(*world, view, false);
    // Two pointer ids act as two fingers. Neither is ever lifted, so both buttons are still held
    // when they are disabled below.
    pointers.down(*world, elements, 1, {150, 150});
    pointers.down(*world, elements, 2, {350, 150});
    EXPECT_EQ(looks(), std::pair(kGreen, (Color{192, 192, 192, 255}))) << "both held";
    // x 250 falls in the gap between Art (100 to 200) and Tinted (300 to 400), so finger 1 rests
    // on neither button.
    pointers.move(*world, elements, 1, {250, 150});
    EXPECT_EQ(looks().first, kRed) << "slid off: normal again";
    pointers.move(*world, elements, 1, {150, 150});
    EXPECT_EQ(looks().first, kGreen) << "back on it";

    artButton.interactable = tintedButton.interactable = false;
    const auto [artLook, tintLook] = looks();
    EXPECT_EQ(artLook, kBlue) << "disabled wins over pressed";
    // A grey of about 128 at half opacity over black gives 128 * 0.5 = 64; the tolerance absorbs
    // rounding in the blend.
    EXPECT_NEAR(tintLook.r, 64, 2) << "half-transparent grey over black";
}

TEST_F(UiLookTest, ANineSlicedFrameKeepsItsBordersAtEverySize) {
    // 12 x 12 px: a 3 px red border around a green middle.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    const SDL_Rect middle{3, 3, 6, 6};
    // Painted after the red fill, leaving 3 px of red on each side: 3 + 6 + 3 = 12.
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (content / "art" / "frame.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(content / "art" / "frame.json")
        << R"({"frames": [{"name": "panel", "rect": [0, 0, 12, 12], "border": [3, 3, 3, 3]}]})";
    element("Panel", {100, 100}, {400, 200}).add<engine::Image>().sprite = "art/frame.png";
    // Two 3-unit borders need 6 units but only 4 are there, so each shrinks to 2 and nothing is
    // left for the middle.
    element("Tiny", {600, 100}, {4, 4}).add<engine::Image>().sprite = "art/frame.png";

    struct Case {
        int w, h;
        int k;  ///< screen pixels per canvas unit
    };
    for (const Case& c : {Case{1280, 720, 1}, Case{2560, 1440, 2}}) {
        SCOPED_TRACE(c.w);
        Frame frame(*world, c.w, c.h);
        frame.draw();
        // At k = 2 the panel starts at pixel 200 with a 6 px border: 205 is the last red pixel and
        // 206 the first green one.
        const int x0 = 100 * c.k, y0 = 100 * c.k, border = 3 * c.k;
        EXPECT_EQ(frame.at(x0 + border - 1, y0 + border - 1), kRed) << "corner";
        EXPECT_EQ(frame.at(x0 + border, y0 + border), kGreen) << "middle starts after the border";
        EXPECT_EQ(frame.at(x0 + 200 * c.k, y0 + border - 1), kRed) << "top edge stretched";
        EXPECT_EQ(frame.at(x0 + 200 * c.k, y0 + 100 * c.k), kGreen) << "middle stretched";
        // The far corner mirrors the near one: at k = 1, (497, 297) is the first border pixel and
        // (496, 296) the last of the middle.
        EXPECT_EQ(frame.at(x0 + 400 * c.k - border, y0 + 200 * c.k - border), kRed);
        EXPECT_EQ(frame.at(x0 + 400 * c.k - border - 1, y0 + 200 * c.k - border - 1), kGreen);
        // A rect smaller than both borders shows them shrunk alike, and no middle.
        EXPECT_EQ(frame.at(600 * c.k + 1, 100 * c.k + 1), kRed);
        EXPECT_EQ(frame.at(600 * c.k + 4 * c.k - 1, 100 * c.k + 4 * c.k - 1), kRed);
    }
}

TEST_F(UiLookTest, TextSitsWhereItsAlignmentSaysWithItsShadow) {
    auto label = [&](const char* name, float y, const char* align) -> engine::Text& {
        // Each label spans the full canvas width, so alignment alone decides which third holds the
        // text; the 100-unit bands don't overlap and can be scanned separately.
        auto& t = element(name, {0, y}, {1280, 100}).add<engine::Text>();
        t.text = "SCORE";
        t.fontSize = 60;
        t.alignment = align;
        return t;
    };
    label("Left", 0, "left");
    label("Centre", 100, "center");
    label("Right", 200, "right").shadowColor = "#FF0000";
    Frame frame(*world, 1280, 720);
    frame.draw();
    // Columns of each band (0-426, 427-852, 853-1279) that hold white glyph pixels.
    auto litThirds = [&](int top) {
        std::array<int, 3> lit{};
        for (int y = top; y < top + 100; y += 2)
            for (int x = 0; x < 1280; x += 2)
                if (frame.at(x, y) == kWhite) ++lit[static_cast<std::size_t>(x * 3 / 1280)];
        return lit;
    };
    const auto left = litThirds(0), centre = litThirds(100), right = litThirds(200);
    // Every second pixel is sampled both ways, so 100 hits stand for roughly 400 lit pixels.
    EXPECT_GT(left[0], 100);
    EXPECT_EQ(left[1] + left[2], 0);
    EXPECT_GT(centre[1], 100);
    EXPECT_EQ(centre[0] + centre[2], 0);
    EXPECT_GT(right[2], 100);
    EXPECT_EQ(right[0] + right[1], 0);
    int shadow = 0;
    // Searches the right label's band and third only, this time pixel by pixel, since the glyphs
    // cover much of their shadow.
    for (int y = 200; y < 300; ++y)
        for (int x = 853; x < 1280; ++x)
            if (frame.at(x, y) == kRed) ++shadow;
    EXPECT_GT(shadow, 50) << "the shadow shows below and right of the glyphs";
    // The last band ends at y 300, so this point lies below all three labels.
    EXPECT_EQ(frame.at(5, 350), kBlack) << "nothing drawn outside the labels";
}

}  // namespace
