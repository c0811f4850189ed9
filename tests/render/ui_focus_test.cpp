// Menus by keys: the focus moves to the nearest button in the direction pressed, stays
// inside a dialog that covers a menu, shows only once keys are in use, and presses what
// it rests on in the frame's click step.

#include "engine/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "click_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"

namespace {

using engine::Vec2;
using render_test::ClickCounter;

class UiFocusTest : public ::testing::Test {
protected:
    engine::World world;
    engine::Entity& target = world.createEntity("Target");
    ClickCounter& counter = target.add<ClickCounter>();
    engine::Entity& menu = canvas("Menu");
    int nextId = 1;
    std::map<std::string, int> ids;

    engine::Entity& canvas(const char* name) {
        auto& e = world.createEntity(name);
        e.add<engine::Canvas>();
        return e;
    }
    // A button whose top-left corner sits at (x, y) of the reference area.
    engine::Entity& button(const char* name, engine::Entity& parent, float x, float y,
                           float w = 100, float h = 60) {
        auto& e = world.createEntity(name, &parent);
        auto& rect = e.add<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.position = {x, y};
        rect.size = {w, h};
        e.add<engine::Image>();
        ids[name] = nextId;
        e.add<engine::Button>().onClick.bindings.push_back(
            {target.handle(), "ClickCounter", "Pick", nextId++});
        return e;
    }
    // A panel covering the whole screen that takes every touch (a dialog's backdrop).
    engine::Entity& backdrop(const char* name, engine::Entity& parent) {
        auto& e = world.createEntity(name, &parent);
        auto& rect = e.add<engine::UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.size = {0, 0};
        e.add<engine::Image>();
        return e;
    }

    void key(const char* name) {
        world.input().pressButton(name);
        world.frame(1.0f / 60);
    }
    std::string highlighted() {
        const auto elements = engine::collectUi(world, engine::CanvasView(1280, 720), false);
        const engine::Entity* e = world.uiFocus().highlighted(elements);
        return e ? e->name() : "";
    }
    std::vector<int> clicked(std::initializer_list<const char*> names) {
        std::vector<int> out;
        for (const char* n : names) out.push_back(ids[n]);
        return out;
    }
};

// A grid of two rows of three, a wide button under it, and one far to the right on the
// second row's height.
class FocusGrid : public UiFocusTest {
protected:
    FocusGrid() {
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                button(names[row * 3 + col], menu, 100.0f + col * 150, 100.0f + row * 100);
        button("Wide", menu, 100, 320, 400, 60);
        button("Far", menu, 1100, 190);
    }
    static constexpr const char* names[] = {"A1", "A2", "A3", "B1", "B2", "B3"};
};

TEST_F(FocusGrid, DirectionsReachTheNearestButtonThatWay) {
    struct Case {
        const char* from;
        Vec2 direction;
        const char* to;  // "" : nothing that way
    };
    const std::vector<Case> cases = {
        {"A1", {1, 0}, "A2"},
        {"A2", {-1, 0}, "A1"},
        {"A1", {0, 1}, "B1"},
        {"B2", {0, -1}, "A2"},
        {"A1", {-1, 0}, ""},
        {"A1", {0, -1}, ""},
        {"B3", {0, 1}, "Wide"},
        {"B1", {0, 1}, "Wide"},
        {"Wide", {0, -1}, "B2"},
        // A row is followed before anything off to its side.
        {"B3", {1, 0}, "Far"},
        {"A3", {1, 0}, "Far"},
        {"Far", {-1, 0}, "B3"},
        {"Wide", {0, 1}, ""},
    };
    const auto elements = engine::collectUi(world, engine::CanvasView(1280, 720), false);
    const auto candidates = engine::focusCandidates(elements);
    ASSERT_EQ(candidates.size(), 8u);
    for (const auto& c : cases) {
        const engine::UiElement* from = nullptr;
        for (const auto* e : candidates)
            if (e->entity->name() == c.from) from = e;
        ASSERT_NE(from, nullptr);
        const engine::UiElement* to = engine::nearestInDirection(candidates, *from, c.direction);
        EXPECT_EQ(to ? to->entity->name() : "", c.to)
            << c.from << " by (" << c.direction.x << ", " << c.direction.y << ")";
    }
}

TEST_F(FocusGrid, TheFirstKeyShowsTheFocusThenKeysMoveAndPressIt) {
    world.frame(1.0f / 60);
    EXPECT_EQ(highlighted(), "") << "no highlight before a key is used";
    key(engine::kRightButton);
    EXPECT_EQ(highlighted(), "A1") << "the first key shows the top-left button, unmoved";
    key(engine::kRightButton);
    key(engine::kDownButton);
    EXPECT_EQ(highlighted(), "B2");

    // Space presses both: the button takes it, so it is not a jump as well.
    world.input().pressButton(engine::kSubmitButton);
    world.input().pressButton(engine::kJumpButton);
    world.frame(1.0f / 60);
    EXPECT_EQ(counter.clicks, clicked({"B2"})) << "pressed in the same frame";
    EXPECT_FALSE(world.input().buttonDown(engine::kJumpButton));

    // A touch hides it; the next key shows it where it was.
    world.uiFocus().hide();
    EXPECT_EQ(highlighted(), "");
    key(engine::kLeftButton);
    EXPECT_EQ(highlighted(), "B2");
    key(engine::kLeftButton);
    EXPECT_EQ(highlighted(), "B1");
}

TEST_F(FocusGrid, TheMouseHighlightsTheButtonItRestsOn) {
    world.uiFocus().hover(world.findByName("A3"));
    EXPECT_EQ(highlighted(), "A3");
    key(engine::kDownButton);  // keys go on from there
    EXPECT_EQ(highlighted(), "B3");
    world.uiFocus().hover(world.findByName("A1"));
    world.uiFocus().hover(nullptr);
    EXPECT_EQ(highlighted(), "");
}

TEST_F(FocusGrid, LockedHiddenAndPlayButtonsAreSkipped) {
    world.findByName("A2")->get<engine::Button>()->interactable = false;
    world.findByName("A3")->setActive(false);
    world.findByName("B1")->get<engine::Button>()->navigable = false;
    key(engine::kRightButton);
    key(engine::kRightButton);
    EXPECT_EQ(highlighted(), "B2") << "past the locked A2 and the hidden A3";
    key(engine::kLeftButton);
    EXPECT_EQ(highlighted(), "A1") << "B1 is a control of play";
    key(engine::kRightButton);

    // The focused button is locked while it has the focus: it shows no highlight and
    // Submit does nothing; the next key picks the menu's first button again.
    world.findByName("B2")->get<engine::Button>()->interactable = false;
    EXPECT_EQ(highlighted(), "");
    key(engine::kSubmitButton);
    EXPECT_TRUE(counter.clicks.empty());
    EXPECT_EQ(highlighted(), "A1");
}

TEST_F(FocusGrid, ADialogOverTheMenuKeepsTheFocusToItself) {
    key(engine::kDownButton);
    ASSERT_EQ(highlighted(), "A1");
    auto& dialog = canvas("Dialog");
    backdrop("Backdrop", dialog);
    button("Yes", dialog, 500, 400);
    button("No", dialog, 700, 400).get<engine::Button>()->defaultFocus = true;
    world.frame(1.0f / 60);
    EXPECT_EQ(highlighted(), "No") << "a dialog opened under keys focuses its default";
    for (const char* k : {engine::kUpButton, engine::kLeftButton, engine::kLeftButton}) key(k);
    EXPECT_EQ(highlighted(), "Yes") << "the menu under the dialog is out of reach";
    key(engine::kSubmitButton);
    EXPECT_EQ(counter.clicks, clicked({"Yes"}));

    dialog.setActive(false);
    world.frame(1.0f / 60);
    EXPECT_EQ(highlighted(), "A1");
}

TEST_F(UiFocusTest, CancelGoesBackOnlyWhileAMenuShows) {
    auto& play = button("Pause", menu, 1100, 20);
    play.get<engine::Button>()->navigable = false;
    key(engine::kCancelButton);
    EXPECT_FALSE(world.input().buttonDown(engine::kBackButton)) << "in play it is the bow";

    button("Resume", menu, 500, 300);
    key(engine::kCancelButton);
    EXPECT_TRUE(world.input().buttonDown(engine::kBackButton));
}

TEST_F(UiFocusTest, AShortcutPressesItsButtonUnlessAMenuCoversIt) {
    auto& hud = canvas("Hud");
    auto& sword = button("Sword", hud, 1100, 600);
    sword.get<engine::Button>()->navigable = false;
    sword.get<engine::Button>()->shortcut = engine::kSwordButton;
    key(engine::kSwordButton);
    EXPECT_EQ(counter.clicks, clicked({"Sword"}));
    EXPECT_EQ(highlighted(), "") << "a shortcut is no menu key";

    auto& pause = canvas("Pause");
    backdrop("Backdrop", pause);
    key(engine::kSwordButton);
    EXPECT_EQ(counter.clicks, clicked({"Sword"})) << "covered: the key does nothing";
    pause.setActive(false);
    sword.get<engine::Button>()->interactable = false;
    key(engine::kSwordButton);
    EXPECT_EQ(counter.clicks, clicked({"Sword"}));
}

}  // namespace
