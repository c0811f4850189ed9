// The panels that lie over the menus and play (Options, Controls, Credits): the back key
// closes the one on top and nothing below it; the Controls screen shows the input in use
// as it is bound now and opens by itself once, the first time a player starts a level;
// Credits show the makers and every asset licence of ASSET-LICENSES.md, scrolled.

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/input.h"
#include "game/menus/controls_screen.h"
#include "game/menus/credits_panel.h"
#include "menus/menu_world.h"
#include "support/world_lookup.h"

namespace menus_test {
namespace {

using Source = engine::Input::Source;

class OverlayPanels : public MenuWorld {
protected:
    void back() {
        world.input().pressButton(engine::kBackButton);
        frame();
    }
    void click(std::string_view button) {
        ASSERT_TRUE(press(button)) << button;
        frame();
    }
    bool open(std::string_view root) { return named(root).children().front()->activeSelf(); }
};

TEST_F(OverlayPanels, TheBackKeyClosesOnlyThePanelOnTop) {
    struct Case {
        int scene;
        std::vector<const char*> opened;  // buttons pressed, in order
        std::vector<const char*> openAfterBack;
    };
    // In a level the pause menu is up first (the back key paused).
    const std::vector<Case> cases = {
        {0, {"OptionsButton"}, {}},
        {0, {"OptionsButton", "OpenControls"}, {"Options"}},
        {0, {"OptionsButton", "OpenCredits"}, {"Options"}},
        {1, {"PauseOptions"}, {}},
        {1, {"PauseOptions", "OpenControls"}, {"Options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", last " << c.opened.back());
        start(c.scene);
        if (c.scene > 0) back();
        for (const char* button : c.opened) click(button);
        back();
        for (const char* root : {"Options", "Controls", "Credits"}) {
            const bool expected = std::find(c.openAfterBack.begin(), c.openAfterBack.end(),
                                            std::string_view(root)) != c.openAfterBack.end();
            EXPECT_EQ(open(root), expected) << root;
        }
        if (c.scene == 0) {
            EXPECT_TRUE(shown("Menu"));
            EXPECT_FALSE(shown("QuitPrompt")) << "no quit question under the panel";
        } else {
            EXPECT_TRUE(shown("PausePanel")) << "the level stays paused";
            EXPECT_EQ(world.timeScale(), 0.0f);
        }
    }
    // With every panel closed the back key goes back as before: the pause menu resumes.
    back();
    back();
    EXPECT_FALSE(shown("PausePanel"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(OverlayPanels, TheControlsScreenShowsTheInputInUseAsItIsBoundNow) {
    start(0);
    click("OptionsButton");
    ASSERT_FALSE(world.input().bindings().bind("Jump", engine::InputBindings::Device::Keyboard,
                                               SDL_SCANCODE_W));
    click("OpenControls");
    struct Case {
        Source source;
        const char* device;
        const char* jump;
        const char* rewardBow;
    };
    const Case cases[] = {
        {Source::Keyboard, "KEYBOARD", "W", "R"},
        {Source::Controller, "GAME CONTROLLER", "A", "RB"},
        {Source::Touch, "TOUCH", "jump button", "arrows button"},
    };
    for (const Case& c : cases) {
        world.input().setSourceInUse(c.source);
        frame();
        EXPECT_EQ(label("Device"), c.device);
        EXPECT_EQ(label("JumpControl"), c.jump) << c.device;
        EXPECT_EQ(label("RewardBowControl"), c.rewardBow) << c.device;
    }
    click("ControlsBack");
    EXPECT_FALSE(open("Controls"));
    EXPECT_TRUE(open("Options"));
}

TEST_F(OverlayPanels, TheControlsScreenOpensByItselfOnceTheFirstTimeAPlayerStartsALevel) {
    // Tests, the headless runner and replays start levels as they always did.
    start(1);
    EXPECT_FALSE(open("Controls"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_EQ(world.store().find(ControlsScreen::kShownKey), std::nullopt);

    support::TempDir playerData;
    engine::World player{{contentDir.path(), playerData.path(), false, true}};
    const auto isOpen = [&] {
        return support::named(player, "Controls").get<ControlsScreen>()->isOpen();
    };
    player.loadSceneNow(0);
    player.frame(1.0f / 60.0f);
    EXPECT_FALSE(isOpen()) << "not over the main menu";
    player.loadSceneNow(1);
    player.frame(1.0f / 60.0f);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(player.timeScale(), 0.0f) << "the level waits for the player";
    EXPECT_EQ(player.store().find(ControlsScreen::kShownKey), 1);
    player.input().pressButton(engine::kBackButton);
    player.frame(1.0f / 60.0f);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(player.timeScale(), 1.0f);
    EXPECT_FALSE(support::named(player, "PausePanel").activeSelf()) << "back closed only it";

    player.loadSceneNow(2);
    player.frame(1.0f / 60.0f);
    EXPECT_FALSE(isOpen()) << "once is enough";
}

TEST_F(OverlayPanels, CreditsShowTheMakersAndEveryAssetLicenceScrolled) {
    start(0);
    click("OptionsButton");
    click("OpenCredits");
    const auto& credits = *named("Credits").get<CreditsPanel>();
    EXPECT_EQ(label("Line1"), "Copyright (c) 2026 The Swordbow developers");

    // Every row of the licence file names its folder and its licence in the lines.
    std::ifstream file(fs::path(SWORDBOW_CONTENT).parent_path() / "ASSET-LICENSES.md");
    ASSERT_TRUE(file);
    std::string all;
    for (const std::string& line : credits.lines()) all += line + " ";
    int rows = 0;
    for (std::string line; std::getline(file, line);) {
        if (!line.starts_with("| `content/")) continue;
        ++rows;
        const std::string folder = line.substr(3, line.find('`', 3) - 3);
        EXPECT_NE(all.find(folder), std::string::npos) << folder;
    }
    EXPECT_GE(rows, 6);
    EXPECT_NE(all.find("Bitstream Vera"), std::string::npos) << "the fonts' licence row";
    EXPECT_NE(all.find("Upstream-Name: DejaVu fonts"), std::string::npos)
        << "the fonts' licence text itself";

    // More lines than the panel holds: scrolled by half a page, held at both ends.
    const int lines = static_cast<int>(credits.lines().size());
    ASSERT_GT(lines, CreditsPanel::kRows);
    click("ScrollUp");
    EXPECT_EQ(credits.top(), 0);
    for (int i = 0; i < lines; ++i) click("ScrollDown");
    EXPECT_EQ(credits.top(), lines - CreditsPanel::kRows);
    EXPECT_EQ(label("Line" + std::to_string(CreditsPanel::kRows)), credits.lines().back());
    EXPECT_EQ(label("Where"), std::to_string(lines) + " / " + std::to_string(lines));
    click("ScrollUp");
    EXPECT_EQ(credits.top(), lines - CreditsPanel::kRows - CreditsPanel::kRows / 2);
    EXPECT_EQ(label("Line1"), credits.lines()[credits.top()]);
}

}  // namespace
}  // namespace menus_test
