// The Options panel on the real main menu and pause menu, driven as a player drives it:
// buttons clicked, keys and pad buttons offered through the input layer as the
// keyboard and the pads offer them. Every choice lands in the store at once and comes
// back in a new World over the same data folder.

#include <SDL.h>

#include <string>
#include <vector>

#include "app/window/keyboard_input.h"
#include "engine/audio/music_player.h"
#include "engine/audio/sound.h"
#include "engine/input.h"
#include "game/menus/options_panel.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

using Device = engine::InputBindings::Device;

class OptionsPanelTest : public MenuWorld {
protected:
    std::optional<int> stored(std::string_view key) { return world.store().find(key); }
    std::string buttonLabel(std::string_view name) {
        return named(name).getInChildren<engine::Text>()->text;
    }
    /// The key as the window's keyboard source takes it, down then up.
    void typeKey(app::KeyboardInput& keyboard, SDL_Scancode code) {
        for (const bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.scancode = code;
            keyboard.handle(e, world.input());
        }
    }
    bool jumpsWith(SDL_Scancode code) {
        app::KeyboardInput keyboard;
        typeKey(keyboard, code);
        world.input().beginFrame();
        return world.input().buttonDown(engine::kJumpButton);
    }
};

TEST_F(OptionsPanelTest, EveryControlStoresItsChoiceAtOnce) {
    start(0);
    ASSERT_TRUE(press("OptionsButton"));
    frame();
    ASSERT_TRUE(shown("Panel"));
    struct Case {
        const char* button;
        const char* key;
        int value;
        const char* label;  // the label that shows it
        const char* shows;
    };
    const std::vector<Case> cases = {
        {"MusicDown", "MusicVolume", 90, "MusicValue", "90"},
        {"MusicDown", "MusicVolume", 80, "MusicValue", "80"},
        {"MusicUp", "MusicVolume", 90, "MusicValue", "90"},
        {"EffectsDown", "EffectsVolume", 90, "EffectsValue", "90"},
        {"EffectsUp", "EffectsVolume", 100, "EffectsValue", "100"},
        {"EffectsUp", "EffectsVolume", 100, "EffectsValue", "100"},  // the top holds
        {"FullscreenValue", "Fullscreen", 1, "FullscreenValue", "ON"},
        {"TouchSizeValue", "TouchSize", 2, "TouchSizeValue", "LARGE"},
        {"TouchSizeValue", "TouchSize", 0, "TouchSizeValue", "SMALL"},  // round again
        {"TouchOpacityValue", "TouchOpacity", 0, "TouchOpacityValue", "FAINT"},
        {"ShowClockValue", "ShowClock", 1, "ShowClockValue", "ON"},
        {"GhostsValue", "Ghosts", 0, "GhostsValue", "OFF"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(press(c.button)) << c.button;
        frame();
        EXPECT_EQ(stored(c.key), c.value) << c.button;
        const std::string shown =
            named(c.label).get<engine::Text>() ? label(c.label) : buttonLabel(c.label);
        EXPECT_EQ(shown, c.shows) << c.button;
    }
    // Heard at once.
    EXPECT_FLOAT_EQ(engine::MusicPlayer::volume(), 0.9f);
    EXPECT_FLOAT_EQ(engine::Sound::volume(), 1.0f);
    EXPECT_EQ(stored("LevelPassed"), std::nullopt);

    ASSERT_TRUE(press("Back"));
    frame();
    EXPECT_FALSE(shown("Panel"));

    // A new process reads the choices back; one out of range is ignored with a line.
    world.store().setInt("EffectsVolume", 250);
    engine::World again{{contentDir.path(), dataDir.path()}};
    log.take();
    again.loadSceneNow(0);
    again.frame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::MusicPlayer::volume(), 0.9f);
    EXPECT_FLOAT_EQ(engine::Sound::volume(), 1.0f) << "250 is no volume: the default plays";
    const auto lines = log.take();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("EffectsVolume = 250") != std::string::npos;
    }));
}

TEST_F(OptionsPanelTest, RebindingByPressingTheNewKeyRefusingDuplicatesAndResetting) {
    start(1);  // from the pause menu
    world.input().pressButton(engine::kBackButton);
    frame();
    ASSERT_TRUE(shown("PausePanel"));
    ASSERT_TRUE(press("PauseOptions"));
    frame();
    ASSERT_TRUE(shown("Panel"));
    EXPECT_EQ(buttonLabel("BindJumpKey"), "Space");
    EXPECT_EQ(buttonLabel("BindJumpPad"), "A");

    app::KeyboardInput keyboard;
    ASSERT_TRUE(press("BindJumpKey"));
    frame();
    EXPECT_EQ(label("Message"), "PRESS THE NEW KEY");
    typeKey(keyboard, SDL_SCANCODE_W);
    frame();
    EXPECT_EQ(buttonLabel("BindJumpKey"), "W");
    EXPECT_EQ(stored("Bind.Jump.Key"), SDL_SCANCODE_W);
    EXPECT_FALSE(world.input().buttonDown(engine::kJumpButton)) << "the new key was only taken";

    // A key bound elsewhere is refused and both bindings stay.
    ASSERT_TRUE(press("BindSwordKey"));
    frame();
    typeKey(keyboard, SDL_SCANCODE_W);
    frame();
    EXPECT_EQ(label("Message"), "W is already bound to Jump");
    EXPECT_EQ(buttonLabel("BindSwordKey"), "J");
    EXPECT_EQ(buttonLabel("BindJumpKey"), "W");
    EXPECT_EQ(stored("Bind.Sword.Key"), SDL_SCANCODE_J);

    // The pad's buttons the same way.
    ASSERT_TRUE(press("BindBowPad"));
    frame();
    EXPECT_EQ(label("Message"), "PRESS THE NEW PAD BUTTON");
    ASSERT_TRUE(world.input().offerCapture(Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    frame();
    EXPECT_EQ(stored("Bind.Bow.Pad"), SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(buttonLabel("BindBowPad"), "LB");

    EXPECT_TRUE(jumpsWith(SDL_SCANCODE_W));
    EXPECT_FALSE(jumpsWith(SDL_SCANCODE_SPACE));

    // A new process plays with the stored keys.
    {
        engine::World again{{contentDir.path(), dataDir.path()}};
        again.store();
        EXPECT_EQ(again.input().bindings().code("Jump", Device::Keyboard), SDL_SCANCODE_W);
        EXPECT_EQ(again.input().bindings().code("Bow", Device::Pad),
                  SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    }

    ASSERT_TRUE(press("ResetBindings"));
    frame();
    EXPECT_EQ(buttonLabel("BindJumpKey"), "Space");
    EXPECT_EQ(stored("Bind.Jump.Key"), SDL_SCANCODE_SPACE);
    EXPECT_EQ(stored("Bind.Bow.Pad"), SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(jumpsWith(SDL_SCANCODE_SPACE));
    EXPECT_EQ(stored("LevelPassed"), std::nullopt);
}

}  // namespace
}  // namespace menus_test
