// Pointers on the letterboxed canvas: screen pixels of windows of several shapes reach
// the right buttons and pads, several fingers at once, and buttons that are not
// interactable or not active ignore them.

#include <gtest/gtest.h>

#include "click_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_pointers.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace {

using engine::Vec2;
using render_test::ClickCounter;

struct Screen {
    float w, h;
    /// Screen pixels per canvas unit: the reference 1280 x 720 fits whole.
    float scale() const { return std::min(w / 1280, h / 720); }
};

class UiPointerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Entity& target = world.createEntity("Target");
    ClickCounter& counter = target.add<ClickCounter>();
    engine::Entity& hud = world.createEntity("Hud");
    engine::UiPointers pointers;

    UiPointerTest() {
        hud.add<engine::Canvas>();
        button("Corner", {1, 1}, {-20, -20}, {100, 100}, 1);
        button("Centre", {0.5f, 0.5f}, {0, 0}, {200, 80}, 2);
        button("Off", {0, 0}, {20, 20}, {100, 100}, 3).get<engine::Button>()->interactable = false;
        auto& hidden = world.createEntity("Hidden", &hud);
        hidden.setActive(false);
        button("Inside", {0.5f, 0}, {0, 20}, {100, 100}, 4).setParent(&hidden);
        element("Pad", {0, 1}, {20, -20}, {120, 120}).add<engine::TouchAxisPad>().value = 1;
        element("Jump", {1, 0}, {-20, 20}, {100, 100}).add<engine::TouchButton>();
    }

    // An element hanging at `anchor` by its own corner (or centre) of the same fractions.
    engine::Entity& element(const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
        auto& e = world.createEntity(name, &hud);
        auto& rect = e.add<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
        rect.position = position;
        rect.size = size;
        e.add<engine::Image>();
        return e;
    }

    engine::Entity& button(const char* name, Vec2 anchor, Vec2 position, Vec2 size, int id) {
        auto& e = element(name, anchor, position, size);
        e.add<engine::Button>().onClick.bindings.push_back(
            {target.handle(), "ClickCounter", "Pick", id});
        return e;
    }

    void tap(const Screen& s, Vec2 pixels,
             engine::UiPointers::PointerId id = engine::UiPointers::kMouse) {
        const engine::CanvasView view(s.w, s.h);
        const auto elements = engine::collectUi(world, view, false);
        pointers.down(world, elements, id, view.toCanvas(pixels));
        pointers.up(world, elements, id, view.toCanvas(pixels));
    }
};

TEST_F(UiPointerTest, TapsLandOnTheSameButtonsAtEveryAspectRatio) {
    for (const Screen s :
         {Screen{1280, 720}, Screen{2560, 1080}, Screen{1024, 768}, Screen{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        counter.clicks.clear();
        const float k = s.scale();
        // Edge-anchored elements follow the screen's edges, at canvas sizes times k.
        tap(s, {s.w - 70 * k, s.h - 70 * k});  // the corner button's centre
        tap(s, {s.w - 22 * k, s.h - 22 * k});  // its inner edge
        tap(s, {s.w - 18 * k, s.h - 18 * k});  // just beyond its edge: nothing
        tap(s, {s.w / 2 + 95 * k, s.h / 2});   // the centred button, near its right edge
        tap(s, {s.w / 2 + 105 * k, s.h / 2});  // past it: nothing
        tap(s, {70 * k, 70 * k});              // not interactable
        tap(s, {s.w / 2, 70 * k});             // under an inactive parent
        EXPECT_TRUE(counter.clicks.empty()) << "clicks wait for the frame's click step";
        world.frame(1.0f / 60);
        EXPECT_EQ(counter.clicks, (std::vector<int>{1, 1, 2}));
    }
}

TEST_F(UiPointerTest, AFingerHeldOnThePadNeverBlocksOtherFingers) {
    const Screen s{2400, 1080};
    const float k = s.scale();
    const engine::CanvasView view(s.w, s.h);
    const auto elements = engine::collectUi(world, view, false);
    pointers.down(world, elements, 1, view.toCanvas({80 * k, s.h - 80 * k}));  // holds the pad
    tap(s, {s.w - 70 * k, 70 * k}, 2);                                         // taps jump
    tap(s, {s.w / 2, s.h / 2}, 3);                                             // clicks the centre
    world.frame(1.0f / 60);
    EXPECT_EQ(world.input().axis("Horizontal"), 1.0f);
    EXPECT_TRUE(world.input().buttonDown("Jump"));
    EXPECT_EQ(counter.clicks, (std::vector<int>{2}));

    // Sliding off the pad lets go of the axis; lifting elsewhere clicks nothing.
    pointers.move(world, elements, 1, view.toCanvas({s.w / 2, s.h / 2}));
    pointers.up(world, elements, 1, view.toCanvas({s.w / 2, s.h / 2}));
    world.frame(1.0f / 60);
    EXPECT_EQ(world.input().axis("Horizontal"), 0.0f);
    EXPECT_FALSE(world.input().buttonDown("Jump"));
    EXPECT_EQ(counter.clicks, (std::vector<int>{2}));
}

TEST_F(UiPointerTest, AButtonThatStopsBeingClickableBeforeTheClickStepDoesNothing) {
    const Screen s{1280, 720};
    tap(s, {640, 360});
    world.findByName("Centre")->get<engine::Button>()->interactable = false;
    tap(s, {1210, 650});
    world.findByName("Corner")->setActive(false);
    world.frame(1.0f / 60);
    EXPECT_TRUE(counter.clicks.empty());
    EXPECT_FALSE(world.findByName("Centre")->get<engine::Button>()->click())
        << "the console's press";
}

// A later canvas whose full-screen image blocks the pointer.
engine::Entity& coveringMenu(engine::World& world) {
    auto& menu = world.createEntity("Menu");
    menu.add<engine::Canvas>();
    auto& cover = world.createEntity("Cover", &menu);
    auto& rect = cover.add<engine::UiRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    cover.add<engine::Image>();
    return cover;
}

TEST_F(UiPointerTest, ALaterCanvasLiesOnTopAndTakesThePointer) {
    auto& cover = coveringMenu(world);
    tap(Screen{1280, 720}, {640, 360});
    world.frame(1.0f / 60);
    EXPECT_TRUE(counter.clicks.empty()) << "the full-screen cover took the click";
    cover.get<engine::Image>()->raycastTarget = false;
    tap(Screen{1280, 720}, {640, 360});
    world.frame(1.0f / 60);
    EXPECT_EQ(counter.clicks, (std::vector<int>{2}));
}

TEST_F(UiPointerTest, CanvasesKeepTheirCreationOrderWhenSwitchedOffAndOn) {
    auto& menu = *coveringMenu(world).parent();
    hud.setActive(false);
    hud.setActive(true);
    tap(Screen{1280, 720}, {640, 360});
    world.frame(1.0f / 60);
    EXPECT_TRUE(counter.clicks.empty()) << "the HUD, switched on again, still lies below the menu";
    menu.setActive(false);
    tap(Screen{1280, 720}, {640, 360});
    world.frame(1.0f / 60);
    EXPECT_EQ(counter.clicks, (std::vector<int>{2})) << "a switched-off canvas takes nothing";
    hud.setActive(false);
    EXPECT_TRUE(engine::collectUi(world, engine::CanvasView(1280, 720), false).empty());
}

}  // namespace
