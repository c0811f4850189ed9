// The real menus driven by keys alone, through the virtual input layer as the keyboard
// and the pads feed it: the main menu and its pages, the quit question, the pause menu
// and the end-of-level menu.

#include <string>

#include "engine/ui/ui_tree.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

class FocusRoad : public MenuWorld {
protected:
    // A key's frame, and the next one, in which a menu it opened takes the focus.
    void key(const char* name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            world.input().pressButton(name);
            frame();
            frame();
        }
    }
    std::string promptTitle() {
        for (engine::Entity* box : named("QuitPrompt").children())
            for (engine::Entity* part : box->children())
                if (auto* text = part->get<engine::Text>(); text && part->name() == "Title")
                    return text->text;
        return "";
    }
    std::string focused() {
        const auto elements = engine::collectUi(world, engine::CanvasView(1280, 720), false);
        const engine::Entity* e = world.uiFocus().highlighted(elements);
        return e ? e->name() : "none";
    }
};

TEST_F(FocusRoad, MainMenuPagesByKeys) {
    setStored(3);  // levels 2 to 4 open
    start(0);
    EXPECT_EQ(focused(), "none");
    key(engine::kDownButton);
    EXPECT_EQ(focused(), "Play");
    key(engine::kDownButton);
    EXPECT_EQ(focused(), "Levels");
    key(engine::kSubmitButton);
    EXPECT_TRUE(active("LevelPage1"));
    EXPECT_EQ(focused(), "Level1") << "the page's first open level";
    key(engine::kRightButton, 2);
    EXPECT_EQ(focused(), "Level3");
    key(engine::kRightButton);
    EXPECT_EQ(focused(), "Reward") << "level 5 is locked: the nearest button further right";
    key(engine::kUpButton);
    EXPECT_EQ(focused(), "Level3");
    key(engine::kSubmitButton);
    EXPECT_EQ(world.currentBuildIndex(), 4);
}

TEST_F(FocusRoad, SkinPagesAndTheWayHome) {
    start(0);
    key(engine::kDownButton, 3);
    ASSERT_EQ(focused(), "Skins");
    key(engine::kSubmitButton);
    ASSERT_TRUE(shown("SkinPage1"));
    const std::string first = focused();
    EXPECT_NE(first, "none");
    key(engine::kRightButton);
    EXPECT_NE(focused(), first);
    key(engine::kBackButton);  // Escape, Backspace
    EXPECT_TRUE(active("Menu"));
    EXPECT_FALSE(active("SkinPanel"));
    EXPECT_EQ(focused(), "Play");
}

TEST_F(FocusRoad, BackOnTheFirstPanelAsksBeforeQuitting) {
    start(0);
    key(engine::kBackButton);
    ASSERT_TRUE(active("QuitPrompt"));
    EXPECT_EQ(promptTitle(), "Quit Swordbow?");
    EXPECT_EQ(focused(), "No") << "no is the answer a stray key gives";
    key(engine::kSubmitButton);
    EXPECT_FALSE(active("QuitPrompt"));
    EXPECT_FALSE(world.quitRequested());

    key(engine::kCancelButton);  // a pad's B asks too, and answers no again
    ASSERT_TRUE(active("QuitPrompt"));
    key(engine::kCancelButton);
    EXPECT_FALSE(active("QuitPrompt"));
    EXPECT_TRUE(active("Menu"));

    key(engine::kBackButton);
    key(engine::kRightButton);
    EXPECT_EQ(focused(), "Yes");
    key(engine::kSubmitButton);
    EXPECT_TRUE(world.quitRequested());
}

TEST_F(FocusRoad, PauseMenuByPad) {
    start(1);
    key(engine::kCancelButton);
    EXPECT_FALSE(active("PausePanel")) << "in play the pad's B is the bow, not back";
    key(engine::kBackButton);  // start
    ASSERT_TRUE(active("PausePanel"));
    EXPECT_EQ(focused(), "Resume");
    key(engine::kDownButton);
    EXPECT_EQ(focused(), "MusicSwitch");
    key(engine::kSubmitButton);
    EXPECT_FALSE(shown("Music1"));
    key(engine::kCancelButton);
    EXPECT_FALSE(active("PausePanel"));
    EXPECT_EQ(world.timeScale(), 1.0f);

    key(engine::kPauseButton);  // the window lost the focus
    EXPECT_TRUE(active("PausePanel"));
    key(engine::kPauseButton);
    EXPECT_TRUE(active("PausePanel")) << "losing the focus again never resumes";
    key(engine::kUpButton);
    key(engine::kSubmitButton);
    EXPECT_FALSE(active("PausePanel"));
}

TEST_F(FocusRoad, AMenuThatComesUpInPlayTakesNoJumpMeantForPlay) {
    // Space and a pad's A press "Jump" and "Submit" together.
    const auto jumpKey = [this] {
        world.input().pressButton(engine::kJumpButton);
        key(engine::kSubmitButton);
    };
    for (const bool enter : {false, true}) {
        start(1);
        jumpKey();  // keys are in use in play
        // A menu comes up by itself, as the end menu does at the end line.
        callMethod(named("PauseMenu"), "Script4Pause", "Pause");
        frame();
        ASSERT_TRUE(active("PausePanel"));
        if (enter) {
            key(engine::kSubmitButton);  // Enter is no jump: it acts at once
            EXPECT_FALSE(active("PausePanel"));
            continue;
        }
        jumpKey();  // the player keeps jumping as the menu comes up
        EXPECT_TRUE(active("PausePanel"));
        EXPECT_EQ(focused(), "Resume") << "the focus shows where a second press would go";
        jumpKey();
        EXPECT_FALSE(active("PausePanel")) << "a second press is meant for the menu";
    }
}

}  // namespace
}  // namespace menus_test
