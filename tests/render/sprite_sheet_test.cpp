// Sprite sheets: frames chosen by index or by name, and sidecars that are wrong drawn
// whole with one clear log line naming the file and the place.

#include <fstream>

#include "engine/log.h"
#include "engine/render/camera2d.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

namespace {

using engine::Color;

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class SpriteSheetTest : public RenderFixture {
protected:
    std::vector<std::string> logged;
    engine::LogSink previous;

    void SetUp() override {
        previous = engine::setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        // 10 units tall: 72 px per unit; a 16 px frame at 16 px per unit is 72 px wide.
        world->createEntity("Camera").add<engine::Camera2D>().viewHeight = 10;
    }
    void TearDown() override { engine::setLogSink(previous); }

    engine::SpriteRenderer& sprite(const std::string& ref, int frame) {
        auto& s = world->createEntity("Sprite").add<engine::SpriteRenderer>();
        s.sprite = ref;
        s.frame = frame;
        return s;
    }
    /// Three 16 x 16 frames side by side: red, green, blue.
    void paintRgb(const std::string& sidecar) {
        paintSheet("rgb", 16, 16, {kRed, kGreen, kBlue}, {kRed, kGreen, kBlue}, sidecar);
    }
    Color centre() {
        Frame frame(*world, 1280, 720);
        frame.draw();
        return frame.at(640, 360);
    }
};

constexpr const char* kRgbSidecar = R"({"pixelsPerUnit": 16, "frames": [
    {"name": "red", "rect": [0, 0, 16, 16]},
    {"name": "green", "rect": [16, 0, 16, 16]},
    {"name": "blue", "rect": [32, 0, 16, 16]}]})";

TEST_F(SpriteSheetTest, AFrameIsChosenByIndexOrByName) {
    paintRgb(kRgbSidecar);
    auto& s = sprite("art/rgb.png", 1);
    EXPECT_EQ(centre(), kGreen);
    s.frame = 7;
    EXPECT_EQ(centre(), kBlue) << "an index past the end is the last frame";
    s.sprite = "art/rgb.png#red";
    EXPECT_EQ(centre(), kRed) << "a named frame wins over the index";
    s.sprite = "art/rgb.png#purple";
    EXPECT_EQ(centre(), kRed) << "an unknown name draws the first frame";
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("art/rgb.png has no frame named \"purple\""), std::string::npos)
        << logged[0];
    centre();
    EXPECT_EQ(logged.size(), 1u) << "reported once";
}

TEST_F(SpriteSheetTest, AWrongSidecarIsReportedWithItsPlaceAndTheImageDrawnWhole) {
    struct Case {
        const char* sidecar;
        const char* place;
    };
    for (const Case& c : {
             Case{R"({"frames": [{"name": "a", "rect": [0, 0, 64, 16]}]})", "/frames/0/rect"},
             Case{R"({"frames": [{"name": "a", "rect": [0, 0, 16]}]})", "/frames/0/rect"},
             Case{R"({"frames": [{"name": "a", "rect": [0, 0, 16, 16]},
                                 {"name": "a", "rect": [16, 0, 16, 16]}]})",
                  "/frames/1/name"},
             Case{R"({"frames": [{"rect": [0, 0, 16, 16]}]})", "/frames/0/name"},
             Case{R"({"frames": []})", "/frames"},
             Case{R"({"pixelsPerUnit": 0, "frames": [{"name": "a", "rect": [0, 0, 16, 16]}]})",
                  "/pixelsPerUnit"},
             Case{R"({"pixelsPerUnit": -16, "frames": [{"name": "a", "rect": [0, 0, 16, 16]}]})",
                  "/pixelsPerUnit"},
             Case{R"({"pixelsPerUnit": 0.0009, "frames": [{"name": "a", "rect": [0, 0, 16, 16]}]})",
                  "/pixelsPerUnit"},
             Case{R"({"frames": [{"name": "a", "rect": [0, 0, 16, 16], "pivot": [1]}]})",
                  "/frames/0/pivot"},
             Case{R"({"frames": [{"name": "a", "rect": [0, 0, 16, 16], "border": [8, 0, 8, 0]}]})",
                  "/frames/0/border"},
             Case{R"({"frame": []})", "/frame"},
             Case{R"({"frames": [)", "not JSON"},
         }) {
        SCOPED_TRACE(c.sidecar);
        paintRgb(c.sidecar);
        world = std::make_unique<engine::World>(engine::WorldOptions{content, content / "data"});
        world->createEntity("Camera").add<engine::Camera2D>().viewHeight = 10;
        sprite("art/rgb.png", 2);
        logged.clear();
        Frame frame(*world, 1280, 720);
        frame.draw();
        // The sidecar is void: the whole 48 x 16 image at 32 px per unit, 1.5 x 0.5 units
        // (108 x 36 px) centred; green in the middle, red 50 px to the left.
        EXPECT_EQ(frame.at(640, 360), kGreen);
        EXPECT_EQ(frame.at(640 - 50, 360), kRed);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("rgb.json: "), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(c.place), std::string::npos) << logged[0];
    }
}

TEST_F(SpriteSheetTest, ThePivotSitsOnThePositionAndStaysPutWhenMirrored) {
    paintSheet("hero", 16, 32, {kRed}, {kBlue},
               R"({"pixelsPerUnit": 16, "pivot": [0.25, 0],
                   "frames": [{"name": "stand", "rect": [0, 0, 16, 32]}]})");
    auto& s = sprite("art/hero.png", 0);
    Frame frame(*world, 1280, 720);
    frame.draw();
    // 1 x 2 units, the pivot a quarter in from the left at the feet: x -0.25..0.75.
    EXPECT_EQ(frame.at(640 - 10, 300), kRed);
    EXPECT_EQ(frame.at(640 + 40, 300), kBlue);
    EXPECT_NE(frame.at(640 + 60, 300), kBlue);
    EXPECT_NE(frame.at(640, 380), kRed) << "nothing below the feet";
    s.entity().setLocalScale({-1, 1, 1});
    frame.draw();
    // Mirrored about the pivot: x -0.75..0.25, blue now on the left.
    EXPECT_EQ(frame.at(640 - 40, 300), kBlue);
    EXPECT_EQ(frame.at(640 + 10, 300), kRed);
    EXPECT_NE(frame.at(640 - 60, 300), kBlue);
}

TEST_F(SpriteSheetTest, TransparentMarginsAndMirroringLookTheSameAtEveryEnlargement) {
    // A 16 x 16 frame, transparent but for a red block at art pixels x 9..12, y 3..6
    // (odd offsets) and a blue one in the bottom-left corner.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const SDL_Rect red{9, 3, 4, 4}, blue{0, 13, 3, 3};
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (content / "art" / "block.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    std::ofstream(content / "art" / "block.json")
        << R"({"pixelsPerUnit": 16, "pivot": [0, 0], "frames": [{"name": "f", "rect": [0, 0, 16, 16]}]})";
    auto& sprite = this->sprite("art/block.png", 0);
    const Color background{30, 40, 56, 255};
    for (const int height : {720, 1080, 500}) {  // 4.5, 6.75 and 3.125 screen px per art px
        for (const bool mirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << height << (mirrored ? " mirrored" : ""));
            sprite.entity().setLocalScale({mirrored ? -1.0f : 1.0f, 1, 1});
            const int width = height * 16 / 9;
            Frame frame(*world, width, height);
            frame.draw();
            const float k = height / 10.0f / 16;  // the frame's bottom-left corner at the centre
            auto at = [&](float ax, float ay) {
                const float x = mirrored ? -(ax + 0.5f) : ax + 0.5f;
                return frame.at(static_cast<int>(width / 2.0f + x * k),
                                static_cast<int>(height / 2.0f - 16 * k + (ay + 0.5f) * k));
            };
            EXPECT_EQ(at(9, 3), kRed);
            EXPECT_EQ(at(12, 6), kRed);
            EXPECT_EQ(at(8, 4), background);
            EXPECT_EQ(at(13, 4), background);
            EXPECT_EQ(at(10, 2), background);
            EXPECT_EQ(at(10, 7), background);
            EXPECT_EQ(at(0, 15), kBlue);
            EXPECT_EQ(at(2, 13), kBlue);
            EXPECT_EQ(at(3, 14), background);
        }
    }
}

}  // namespace
