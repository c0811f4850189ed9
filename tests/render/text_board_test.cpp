// Signs in the world: a board on two posts with its text, and the controls its text
// names spoken of as the input in use calls them, switching with it.

#include <SDL.h>

#include "engine/input.h"
#include "engine/render/camera2d.h"
#include "engine/render/text_board.h"
#include "render_fixture.h"

namespace {

using engine::Color;
using engine::Input;
using Source = engine::Input::Source;

TEST(TextBoardText, ControlsAreNamedForTheInputInUse) {
    Input input;
    struct Case {
        Source source;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {Source::Keyboard, "Press {Jump} to jump", "Press Space to jump"},
        {Source::Touch, "Press {Jump} to jump", "Press jump button to jump"},
        {Source::Controller, "{Sword} strikes, {Bow} shoots", "X strikes, B shoots"},
        // A control that opens a sentence opens it with a capital.
        {Source::Touch, "{Sword} strikes. {Bow} shoots, or {Jump}",
         "Sword button strikes. Bow "
         "button shoots, or jump button"},
        // What the input layer does not know stays as written, so a typo shows.
        {Source::Keyboard, "{Fly} away {", "{Fly} away {"},
        {Source::Keyboard, "no controls", "no controls"},
        {Source::Keyboard, "{}{Jump}}", "{}Space}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        input.setSourceInUse(c.source);
        EXPECT_EQ(engine::TextBoard::withControlNames(c.text, input), c.shown);
    }
}

// 640 x 360 pixels over 4 units of height: 90 pixels a unit, the camera on (0, 1), so a
// 4 x 2 sign standing on the origin spans pixels x 140..500, y 90..270.
class TextBoardDraw : public RenderFixture {
protected:
    static constexpr int kW = 640, kH = 360;
    const Color kSky{10, 20, 30, 255}, kBoard{122, 82, 48, 255}, kFrame{62, 40, 20, 255};

    TextBoardDraw() {
        auto& cam = world->createEntity("Camera").add<engine::Camera2D>();
        cam.viewHeight = 4;
        cam.backgroundColor = "#0A141E";
        cam.entity().setPosition({0, 1, 0});
        board = &world->createEntity("Sign").add<engine::TextBoard>();
        board->text = "Press {Jump}";
        board->textHeight = 0.4f;
        board->color = "#FFFFFF";
        board->boardColor = "#7A5230";
        board->frameColor = "#3E2814";
    }

    // The white pixels of the text on the board, as a mask over the board's inside.
    std::vector<bool> letters(Frame& frame) {
        frame.draw();
        std::vector<bool> mask;
        for (int y = 100; y < 230; ++y)
            for (int x = 150; x < 490; ++x) {
                const Color c = frame.at(x, y);
                mask.push_back(c.r > 200 && c.g > 200 && c.b > 200);
            }
        return mask;
    }

    engine::TextBoard* board = nullptr;
};

TEST_F(TextBoardDraw, ABoardOnTwoPostsStandsOnItsPlaceWithItsTextOnIt) {
    Frame frame(*world, kW, kH);
    const std::vector<bool> mask = letters(frame);
    struct Spot {
        int x, y;
        Color expected;
        const char* what;
    };
    const Spot spots[] = {
        {155, 100, kBoard, "inside the board, clear of the text"},
        {142, 180, kFrame, "its frame on the left"},
        {320, 92, kFrame, "its frame on top"},
        {233, 255, kFrame, "the left post"},
        {408, 255, kFrame, "the right post"},
        {320, 255, kSky, "between the posts"},
        {320, 275, kSky, "below the place it stands on"},
        {135, 180, kSky, "left of it"},
    };
    for (const Spot& s : spots) EXPECT_EQ(frame.at(s.x, s.y), s.expected) << s.what;
    const auto lit = std::count(mask.begin(), mask.end(), true);
    EXPECT_GT(lit, 200) << "no text on the board";
    EXPECT_LT(lit, static_cast<long>(mask.size()) / 4) << "the text covers the board";
}

TEST_F(TextBoardDraw, TheTextChangesWithTheInputInUseAndTheBindings) {
    Frame frame(*world, kW, kH);
    const std::vector<bool> keyboard = letters(frame);
    world->input().setSourceInUse(Source::Touch);
    const std::vector<bool> touch = letters(frame);
    EXPECT_NE(touch, keyboard);
    world->input().setSourceInUse(Source::Keyboard);
    EXPECT_EQ(letters(frame), keyboard) << "back on the keyboard, the keyboard's words";
    ASSERT_FALSE(world->input().bindings().bind("Jump", engine::InputBindings::Device::Keyboard,
                                                SDL_SCANCODE_W));
    EXPECT_NE(letters(frame), keyboard) << "a rebound key shows at once";
}

}  // namespace
