/*
 * Checks how actions are tied to keys and pad buttons: which bindings are refused, how an action's
 * second key comes and goes, how bindings survive a trip through a store, and how they turn into
 * names for the player. The expectations lean on the built-in defaults, such as Space for Jump and
 * J for Sword, so changing a default breaks several tests here. Each test starts from its own
 * objects, so none depends on another having run.
 */
#include "engine/input/bindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/store.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using engine::InputBindings;
using Device = InputBindings::Device;

TEST(InputBindings, RefusesKeysTakenElsewhereAndChangesNothingThen) {
    struct Case {
        const char* action;
        Device device;
        // An SDL scancode for the keyboard or an SDL controller button for the pad; the same
        // number means different things on the two devices.
        int code;
        const char* refusal;  // empty: taken
    };
    const std::vector<Case> cases = {
        {"Jump", Device::Keyboard, SDL_SCANCODE_W, ""},
        {"Jump", Device::Keyboard, SDL_SCANCODE_SPACE, ""},  // its own key again
        {"Jump", Device::Keyboard, SDL_SCANCODE_J, "J is already bound to Sword"},
        {"Jump", Device::Keyboard, SDL_SCANCODE_A, "A is already bound to Left"},  // a second key
        {"Bow", Device::Keyboard, SDL_SCANCODE_RETURN, "Return is kept for the menus"},
        {"Bow", Device::Keyboard, SDL_SCANCODE_UNKNOWN, "That is no key or button"},
        {"Sword", Device::Pad, SDL_CONTROLLER_BUTTON_A, "A is already bound to Jump"},
        {"Sword", Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, ""},
        {"Sword", Device::Pad, SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up is kept for the menus"},
        {"Sword", Device::Pad, 99, "That is no key or button"},
        {"Fly", Device::Pad, SDL_CONTROLLER_BUTTON_Y, "No action Fly"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so a binding that one row takes cannot decide the outcome of a
        // later row.
        InputBindings bindings;
        const InputBindings before = bindings;
        const auto why = bindings.bind(c.action, c.device, c.code);
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.code));
        if (*c.refusal == '\0') {
            // bind() hands back an empty optional on success and the refusal text otherwise, so
            // *why is read only when this expectation fails and there is text to print.
            EXPECT_FALSE(why) << *why;
            EXPECT_EQ(bindings.code(c.action, c.device), c.code);
            continue;
        }
        ASSERT_TRUE(why);
        EXPECT_EQ(*why, c.refusal);
        for (std::string_view action : InputBindings::kActions)
            for (Device d : {Device::Keyboard, Device::Pad})
                EXPECT_EQ(bindings.code(action, d), before.code(action, d)) << action;
    }
}

TEST(InputBindings, ASecondKeyBelongsToItsActionOnlyWhileTheActionKeepsItsDefault) {
    InputBindings bindings;
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_X), "Sword");
    ASSERT_FALSE(bindings.bind("Sword", Device::Keyboard, SDL_SCANCODE_L));
    // With Sword on L, its second key X is let go along with its default J.
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_X), std::nullopt);
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_J), std::nullopt);
    // X is free now; once the jump takes it, the sword's default does not take it back.
    ASSERT_FALSE(bindings.bind("Jump", Device::Keyboard, SDL_SCANCODE_X));
    ASSERT_FALSE(bindings.bind("Sword", Device::Keyboard, SDL_SCANCODE_J));
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_X), "Jump");
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_J), "Sword");

    bindings.resetToDefaults();
    EXPECT_EQ(bindings.actionOf(Device::Keyboard, SDL_SCANCODE_X), "Sword");
    EXPECT_EQ(bindings.code("Jump", Device::Keyboard), SDL_SCANCODE_SPACE);
}

TEST(InputBindings, StoredBindingsComeBackAndABrokenSetFallsBackToTheDefaults) {
    support::TempDir dir("bindings");
    {
        engine::Store store(dir.path());
        InputBindings bindings;
        // A swap: each key passes through the other's action.
        ASSERT_FALSE(bindings.bind("Sword", Device::Keyboard, SDL_SCANCODE_L));
        // J is free only because Sword was parked on L first, and this step in turn frees K for
        // Sword. Binding Bow to J straight away would be refused as already bound.
        ASSERT_FALSE(bindings.bind("Bow", Device::Keyboard, SDL_SCANCODE_J));
        ASSERT_FALSE(bindings.bind("Sword", Device::Keyboard, SDL_SCANCODE_K));
        ASSERT_FALSE(bindings.bind("Jump", Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
        bindings.save(store);
        EXPECT_EQ(store.find("Bind.Sword.Key"), SDL_SCANCODE_K);
        EXPECT_EQ(store.find("Bind.Jump.Pad"), SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        EXPECT_EQ(store.find("LevelPassed"), std::nullopt);
    }
    {
        // A second store over the same folder: the values can reach it only from what the first
        // one wrote there.
        engine::Store store(dir.path());
        InputBindings bindings;
        bindings.load(store);
        EXPECT_EQ(bindings.code("Sword", Device::Keyboard), SDL_SCANCODE_K);
        EXPECT_EQ(bindings.code("Bow", Device::Keyboard), SDL_SCANCODE_J);
        EXPECT_EQ(bindings.code("Jump", Device::Pad), SDL_CONTROLLER_BUTTON_LEFTSHOULDER);

        // A clash or a value that is no key throws out that device's set, with a line.
        for (const int bad : {static_cast<int>(SDL_SCANCODE_K), 5000, -3}) {
            // K clashes with the K stored for Sword; 5000 and -3 lie outside SDL's scancodes.
            // Sword's K is still in the store each time, yet Sword reads J below, because one bad
            // entry drops the whole keyboard set.
            store.setInt("Bind.Jump.Key", bad);
            support::LogCapture log;
            InputBindings fresh;
            fresh.load(store);
            EXPECT_EQ(fresh.code("Jump", Device::Keyboard), SDL_SCANCODE_SPACE) << bad;
            EXPECT_EQ(fresh.code("Sword", Device::Keyboard), SDL_SCANCODE_J) << bad;
            EXPECT_EQ(fresh.code("Jump", Device::Pad), SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
            ASSERT_EQ(log.lines().size(), 1u) << bad;
            EXPECT_NE(log.lines()[0].find(".Key = " + std::to_string(bad) + " ignored"),
                      std::string::npos)
                << log.lines()[0];
        }
    }
}

TEST(InputBindings, ControlNamesFollowTheInputInUseAndTheBindings) {
    engine::Input input;
    EXPECT_EQ(input.controlName("Jump"), "Space");
    EXPECT_EQ(input.controlName("Pause"), "Escape");
    ASSERT_FALSE(input.bindings().bind("Jump", Device::Keyboard, SDL_SCANCODE_W));
    EXPECT_EQ(input.controlName("Jump"), "W");
    input.setSourceInUse(engine::Input::Source::Controller);
    // Jump's move to W was made for the keyboard only, so the pad still gives its default button.
    EXPECT_EQ(input.controlName("Jump"), "A");
    EXPECT_EQ(input.controlName("Left"), "D-pad left");
    input.setSourceInUse(engine::Input::Source::Touch);
    EXPECT_EQ(input.controlName("Bow"), "bow button");
    EXPECT_EQ(input.controlName("Fly"), "");
}

}  // namespace
