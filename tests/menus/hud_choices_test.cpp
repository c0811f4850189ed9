// The level's HUD follows the player's choices and input: the reward buttons name their
// key or pad button (none with touch), the touch controls take the size and opacity of
// the Options, and the level clock shows while it is switched on. All on the shipped
// level 1, the choices made through the real Options panel.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/color.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "game/menus/menu_common.h"
#include "support/headless_ads.h"
#include "support/run_state.h"
#include "support/temp_dir.h"
#include "support/world_lookup.h"

namespace menus_test {
namespace {

using Source = engine::Input::Source;

class HudChoices : public ::testing::Test {
protected:
    HudChoices() { support::resetRunState(); }

    void startLevel() {
        world.loadSceneNow(1);
        frame();
    }
    void frame() { world.frame(1.0f / 60.0f); }
    engine::Entity& named(const std::string& name) { return support::named(world, name); }
    /// A button of the Options panel, opened over the level as the pause menu opens it.
    void choose(const std::string& button) {
        auto* b = named(button).get<engine::Button>();
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->click()) << button;
        frame();
    }
    void openOptions() {
        world.input().pressButton(engine::kBackButton);
        frame();
        ASSERT_TRUE(named("PauseOptions").get<engine::Button>()->click());
        frame();
    }
    /// The keycap of a reward button: its text, or "" while it is switched off.
    std::string keycap(const std::string& button) {
        engine::Entity* cap = menus::findBelow(named(button), "Cap");
        if (!cap) throw std::runtime_error(button + " has no keycap");
        return cap->activeInHierarchy() ? cap->get<engine::Text>()->text : "";
    }
    engine::UiRect& rectOf(const std::string& control) {
        return *menus::findBelow(named("TouchControls"), control)->get<engine::UiRect>();
    }
    int alphaOf(const std::string& control) {
        return engine::parseColor(
                   menus::findBelow(named("TouchControls"), control)->get<engine::Image>()->color)
            ->a;
    }

    support::HeadlessAds ads;
    support::TempDir data{"hud"};
    engine::World world{{.contentDir = SWORDBOW_CONTENT, .dataDir = data.path()}};
};

TEST_F(HudChoices, TheRewardButtonsNameTheirKeyOrPadButtonOnlyWhenOneIsInUse) {
    startLevel();
    struct Case {
        Source source;
        const char* health;
        const char* arrows;
    };
    const Case cases[] = {
        {Source::Keyboard, "H", "R"},
        {Source::Controller, "Y", "RB"},
        {Source::Touch, "", ""},
        {Source::Keyboard, "H", "R"},  // and back
    };
    for (const Case& c : cases) {
        world.input().setSourceInUse(c.source);
        frame();
        EXPECT_EQ(keycap("RewardHealthButton"), c.health) << static_cast<int>(c.source);
        EXPECT_EQ(keycap("RewardBowButton"), c.arrows) << static_cast<int>(c.source);
    }
    // A rebound key shows at once, and the cap widens for a longer name.
    const float narrow = named("RewardBowButton").children().back()->get<engine::UiRect>()->size.x;
    ASSERT_FALSE(world.input().bindings().bind("RewardBow", engine::InputBindings::Device::Keyboard,
                                               SDL_SCANCODE_TAB));
    frame();
    EXPECT_EQ(keycap("RewardBowButton"), "Tab");
    EXPECT_GT(named("RewardBowButton").children().back()->get<engine::UiRect>()->size.x, narrow);
}

TEST_F(HudChoices, TheTouchControlsTakeTheChosenSizeAndOpacityAtOnce) {
    startLevel();
    // The template's own look is the medium size and the solid opacity.
    const float jump = rectOf("Jump").size.x;
    const float rightAt = rectOf("Right").position.x;
    const int solid = alphaOf("Jump");
    ASSERT_EQ(jump, 104.0f);
    openOptions();
    struct Case {
        const char* button;
        float size;  // of the template's
        float opacity;
    };
    const Case cases[] = {
        {"TouchSizeValue", 1.25f, 1.0f},    // large
        {"TouchSizeValue", 0.8f, 1.0f},     // small
        {"TouchOpacityValue", 0.8f, 0.4f},  // faint
        {"TouchOpacityValue", 0.8f, 0.7f},  // half
        {"TouchSizeValue", 1.0f, 0.7f},     // medium
        {"TouchOpacityValue", 1.0f, 1.0f},  // solid again
    };
    for (const Case& c : cases) {
        choose(c.button);
        EXPECT_FLOAT_EQ(rectOf("Jump").size.x, jump * c.size) << c.button;
        EXPECT_FLOAT_EQ(rectOf("Right").position.x, rightAt * c.size) << "spaces keep proportion";
        EXPECT_NEAR(alphaOf("Jump"), solid * c.opacity, 0.5) << c.button;
    }

    // The next level starts with the stored choice.
    world.store().setInt("TouchSize", 0);
    world.store().setInt("TouchOpacity", 0);
    startLevel();
    EXPECT_FLOAT_EQ(rectOf("Jump").size.x, jump * 0.8f);
    EXPECT_NEAR(alphaOf("Jump"), solid * 0.4f, 0.5);
}

TEST_F(HudChoices, TheLevelClockShowsTheRunWhileItIsSwitchedOn) {
    startLevel();
    EXPECT_FALSE(named("ClockFace").activeSelf()) << "off by default";
    openOptions();
    choose("ShowClockValue");
    ASSERT_EQ(world.store().find("ShowClock"), 1);
    choose("Back");
    world.input().pressButton(engine::kBackButton);  // resume
    frame();
    ASSERT_EQ(world.timeScale(), 1.0f);
    EXPECT_TRUE(named("ClockFace").activeSelf());
    const std::string health = named("Health").get<engine::Text>()->text;
    for (int i = 0; i < 120; ++i) frame();
    // It stood still while paused: two seconds of play show as two.
    EXPECT_EQ(named("ClockTime").get<engine::Text>()->text.substr(0, 4), "0:02");
    EXPECT_EQ(named("Health").get<engine::Text>()->text, health) << "the status texts stay";

    world.store().setInt("ShowClock", 0);
    startLevel();
    EXPECT_FALSE(named("ClockFace").activeSelf());
}

}  // namespace
}  // namespace menus_test
