#include "app/window/platform_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/controller_input.h"
#include "app/window/keyboard_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_rect.h"
#include "engine/world.h"
#include "sdl_events.h"

namespace {

using namespace window_test;

// SDL's event queue and controller subsystem (dummy drivers, no display), one World
// and the window's input sources over it, on a 1280x720 screen unless a test says.
class PlatformInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0)
            << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    }

    /// Reads SDL's queue into the input sources, as the window's loop does.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input.handle(e, screen);
    }
    void feed(SDL_Event e) {
        push(e);
        pump();
    }
    float axis() { return world.input().axis("Horizontal"); }
    /// The buttons down in the next frame.
    std::vector<std::string> pressed() {
        world.input().beginFrame();
        std::vector<std::string> down;
        for (const char* name :
             {"Jump", "Back", "Sword", "Bow", "Submit", "Cancel", "Up", "Down", "Left", "Right"})
            if (world.input().buttonDown(name)) down.emplace_back(name);
        return down;
    }

    engine::World world;
    app::PlatformInput input{world};
    app::ScreenSize screen;
};

using Names = std::vector<std::string>;

TEST_F(PlatformInputTest, KeysHoldTheAxisByPosition) {
    struct Step {
        SDL_Scancode code;
        bool down;
        float axis;
    };
    // Arrows and A/D alias each other; opposite sides cancel; a side lets go only when
    // both of its keys are up.
    const std::vector<Step> steps = {
        {SDL_SCANCODE_RIGHT, true, 1},   {SDL_SCANCODE_LEFT, true, 0},
        {SDL_SCANCODE_RIGHT, false, -1}, {SDL_SCANCODE_A, true, -1},
        {SDL_SCANCODE_LEFT, false, -1},  {SDL_SCANCODE_A, false, 0},
        {SDL_SCANCODE_D, true, 1},       {SDL_SCANCODE_RIGHT, true, 1},
        {SDL_SCANCODE_D, false, 1},      {SDL_SCANCODE_RIGHT, false, 0},
        {SDL_SCANCODE_W, true, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        feed(key(steps[i].code, steps[i].down));
        EXPECT_EQ(axis(), steps[i].axis) << "step " << i;
    }
    EXPECT_EQ(pressed(), (Names{"Left", "Right"})) << "the arrows also step a menu's focus";
}

TEST_F(PlatformInputTest, KeysPressTheirVirtualButtons) {
    struct Case {
        SDL_Scancode code;
        Names buttons;
        Names whileHeld;  // what the key's repeats press
    };
    const std::vector<Case> cases = {
        {SDL_SCANCODE_SPACE, {"Jump", "Submit"}, {}},
        {SDL_SCANCODE_RETURN, {"Submit"}, {}},
        {SDL_SCANCODE_ESCAPE, {"Back"}, {}},
        {SDL_SCANCODE_BACKSPACE, {"Back"}, {}},
        {SDL_SCANCODE_AC_BACK, {"Back"}, {}},
        {SDL_SCANCODE_J, {"Sword"}, {}},
        {SDL_SCANCODE_X, {"Sword"}, {}},
        {SDL_SCANCODE_K, {"Bow"}, {}},
        {SDL_SCANCODE_C, {"Bow"}, {}},
        {SDL_SCANCODE_UP, {"Up"}, {"Up"}},
        {SDL_SCANCODE_DOWN, {"Down"}, {"Down"}},
        {SDL_SCANCODE_W, {}, {}},
    };
    for (const auto& c : cases) {
        feed(key(c.code, true));
        EXPECT_EQ(pressed(), c.buttons) << SDL_GetScancodeName(c.code);
        feed(key(c.code, true, true));
        EXPECT_EQ(pressed(), c.whileHeld) << SDL_GetScancodeName(c.code) << " held";
        feed(key(c.code, false));
        EXPECT_EQ(pressed(), Names{});
    }
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(PlatformInputTest, ReleaseAllLetsGoOfHeldKeys) {
    feed(key(SDL_SCANCODE_LEFT, true));
    ASSERT_EQ(axis(), -1.0f);
    input.releaseAll();
    EXPECT_EQ(axis(), 0.0f);
    feed(key(SDL_SCANCODE_LEFT, false));  // the late release changes nothing
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(PlatformInputTest, KeysHeldWhileTheirEventsWentElsewhereCountAfterAResync) {
    app::KeyboardInput keyboard;
    std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
    state[SDL_SCANCODE_D] = 1;  // pressed while an ad card took the events
    keyboard.resync(state.data(), world.input());
    EXPECT_EQ(axis(), 1.0f);
    SDL_Event up = key(SDL_SCANCODE_D, false);
    keyboard.handle(up, world.input());
    EXPECT_EQ(axis(), 0.0f);
    state.assign(SDL_NUM_SCANCODES, 0);
    state[SDL_SCANCODE_LEFT] = state[SDL_SCANCODE_RIGHT] = 1;
    keyboard.resync(state.data(), world.input());
    EXPECT_EQ(axis(), 0.0f);
}

TEST(ControllerStick, DeadZoneThenEvenRise) {
    struct Case {
        Sint16 raw;
        float value;
    };
    const float dz = app::ControllerInput::kDeadZone;
    const std::vector<Case> cases = {
        {0, 0.0f},
        {8000, 0.0f},
        {-8000, 0.0f},
        {32767, 1.0f},
        {-32768, -1.0f},
        {-32767, -1.0f},
        {16384, (0.5f - dz) / (1 - dz)},
        {-16384, -(0.5f - dz) / (1 - dz)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(app::ControllerInput::stickValue(c.raw), c.value, 1e-4f) << c.raw;
}

TEST_F(PlatformInputTest, ReboundKeysActAndTheOldOnesRest) {
    using Device = engine::InputBindings::Device;
    auto& bindings = world.input().bindings();
    ASSERT_FALSE(bindings.bind("Jump", Device::Keyboard, SDL_SCANCODE_W));
    ASSERT_FALSE(bindings.bind("Left", Device::Keyboard, SDL_SCANCODE_Q));
    ASSERT_FALSE(bindings.bind("Sword", Device::Keyboard, SDL_SCANCODE_L));
    const std::vector<std::pair<SDL_Scancode, Names>> cases = {
        {SDL_SCANCODE_W, {"Jump", "Submit"}},
        {SDL_SCANCODE_SPACE, {}},
        {SDL_SCANCODE_L, {"Sword"}},
        {SDL_SCANCODE_J, {}},
        {SDL_SCANCODE_X, {}},           // the sword's second key went with its default
        {SDL_SCANCODE_LEFT, {"Left"}},  // still a menu key, no longer a move
        {SDL_SCANCODE_RETURN, {"Submit"}},
    };
    for (const auto& [code, names] : cases) {
        feed(key(code, true));
        EXPECT_EQ(pressed(), names) << SDL_GetScancodeName(code);
        EXPECT_EQ(axis(), 0.0f) << SDL_GetScancodeName(code);
        feed(key(code, false));
    }
    feed(key(SDL_SCANCODE_Q, true));
    EXPECT_EQ(axis(), -1.0f);
    feed(key(SDL_SCANCODE_Q, false));
    EXPECT_EQ(axis(), 0.0f);
}

// A controller plugged in through SDL's virtual joystick driver: real device events,
// the same path a pad on the USB port takes.
class VirtualPad {
public:
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool ok() const { return joystick_ != nullptr; }
    void stick(Sint16 x) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, x); }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(PlatformInputTest, AReboundPadButtonJumpsAndTheInputInUseFollowsThePlayer) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pump();
    using Device = engine::InputBindings::Device;
    ASSERT_FALSE(
        world.input().bindings().bind("Jump", Device::Pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
    for (const auto& [button, names] : std::vector<std::pair<SDL_GameControllerButton, Names>>{
             {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"Jump", "Submit"}},
             {SDL_CONTROLLER_BUTTON_A, {}}}) {
        pad.button(button, true);
        pump();
        EXPECT_EQ(pressed(), names) << SDL_GameControllerGetStringForButton(button);
        pad.button(button, false);
        pump();
    }
    EXPECT_EQ(world.input().controlName("Jump"), "LB");
    feed(key(SDL_SCANCODE_D, true));
    EXPECT_EQ(world.input().controlName("Jump"), "Space");
}

TEST_F(PlatformInputTest, AControllerPluggedInDuringPlayIsPickedUp) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    pump();
    pad.stick(32767);
    pump();
    EXPECT_EQ(axis(), 1.0f);
    EXPECT_TRUE(input.overlayHidden());

    pad.stick(4000);  // inside the dead zone
    pump();
    EXPECT_EQ(axis(), 0.0f);

    // The d-pad wins over the stick while held.
    pad.stick(-32768);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pump();
    EXPECT_EQ(axis(), 1.0f);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pump();
    EXPECT_EQ(axis(), -1.0f);

    pad.stick(0);
    pump();
    pressed();
    const std::vector<std::pair<SDL_GameControllerButton, Names>> buttons = {
        {SDL_CONTROLLER_BUTTON_A, {"Jump", "Submit"}}, {SDL_CONTROLLER_BUTTON_X, {"Sword"}},
        {SDL_CONTROLLER_BUTTON_B, {"Bow", "Cancel"}},  {SDL_CONTROLLER_BUTTON_START, {"Back"}},
        {SDL_CONTROLLER_BUTTON_BACK, {"Back"}},        {SDL_CONTROLLER_BUTTON_DPAD_UP, {"Up"}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"Down"}},   {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    for (const auto& [button, names] : buttons) {
        pad.button(button, true);
        pump();
        EXPECT_EQ(pressed(), names) << SDL_GameControllerGetStringForButton(button);
        pad.button(button, false);
        pump();
    }
    // A push of the stick out of its centre is one step of a menu's focus.
    pad.stick(32767);
    pump();
    EXPECT_EQ(pressed(), Names{"Right"});
    pad.stick(30000);
    pump();
    EXPECT_EQ(pressed(), Names{});
    pad.stick(0);
    pump();
    pad.stick(-32768);
    pump();
    EXPECT_EQ(pressed(), Names{"Left"});

    // Pulled out while pushed left: nothing stays held, and the touch overlay returns.
    pad.unplug();
    pump();
    EXPECT_EQ(axis(), 0.0f);
    EXPECT_FALSE(input.overlayHidden());
}

// On-screen controls as the level's HUD lays them out: left and right pads in the
// bottom-left corner, a jump button in the bottom-right one, each 200 x 200.
class TouchControlsTest : public PlatformInputTest {
protected:
    void SetUp() override {
        PlatformInputTest::SetUp();
        auto& overlay = world.createEntity("Overlay");
        overlay.add<engine::Canvas>();
        overlay.add<engine::TouchOverlay>();
        pad(overlay, "Left", {0, 1}, {120, -120}, -1);
        pad(overlay, "Right", {0, 1}, {340, -120}, 1);
        auto& jump = control(overlay, "Jump", {1, 1}, {-120, -120});
        jump.add<engine::TouchButton>();
    }

    engine::Entity& control(engine::Entity& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 position) {
        auto& e = world.createEntity(name, &parent);
        auto& rect = e.add<engine::UiRect>();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.position = position;
        rect.size = {200, 200};
        return e;
    }
    void pad(engine::Entity& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
             float value) {
        control(parent, name, anchor, position).add<engine::TouchAxisPad>().value = value;
    }
};

TEST_F(TouchControlsTest, HoldRightAndTapJumpWithTwoFingers) {
    // A 1920x1080 window drawn at double density: fingers are fractions of the window.
    screen = {1920, 1080, 3840, 2160};
    const float rightX = 340.0f / 1280, jumpX = 1 - 120.0f / 1280, bottomY = 1 - 120.0f / 720;
    feed(finger(SDL_FINGERDOWN, 1, rightX, bottomY));
    EXPECT_EQ(axis(), 1.0f);
    feed(finger(SDL_FINGERDOWN, 2, jumpX, bottomY));
    EXPECT_EQ(pressed(), Names{"Jump"});
    EXPECT_EQ(axis(), 1.0f);  // the held finger is not disturbed
    feed(finger(SDL_FINGERUP, 2, jumpX, bottomY));
    feed(finger(SDL_FINGERDOWN, 3, jumpX, bottomY));
    EXPECT_EQ(pressed(), Names{"Jump"});
    // Sliding onto the left pad moves the hold there; lifting lets go.
    feed(finger(SDL_FINGERMOTION, 1, 120.0f / 1280, bottomY));
    EXPECT_EQ(axis(), -1.0f);
    feed(finger(SDL_FINGERUP, 1, 120.0f / 1280, bottomY));
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(TouchControlsTest, TheMouseWorksThePadsOnAWideScreen) {
    // 21:9: the pads hug the left edge of the screen, beyond the reference area.
    screen = {2520, 1080, 2520, 1080};
    const float scale = 1080.0f / 720;
    const int x = static_cast<int>(340 * scale), y = static_cast<int>(1080 - 120 * scale);
    feed(mouseButton(true, x, y));
    EXPECT_EQ(axis(), 1.0f);
    feed(mouseButton(false, x, y));
    EXPECT_EQ(axis(), 0.0f);
}

TEST_F(TouchControlsTest, NothingCountsTwiceWhenSdlMirrorsFingersAndMice) {
    const float rightX = 340.0f / 1280, bottomY = 1 - 120.0f / 720;
    feed(mouseButton(true, 340, 600, SDL_TOUCH_MOUSEID));  // a mouse made up from a finger
    EXPECT_EQ(axis(), 0.0f);
    feed(finger(SDL_FINGERDOWN, 9, rightX, bottomY,
                SDL_MOUSE_TOUCHID));  // a finger made up from the mouse
    EXPECT_EQ(axis(), 0.0f);
    EXPECT_EQ(input.pointers().count(), 0u);
}

TEST_F(TouchControlsTest, TheOverlayHidesForAControllerAndReturnsOnTouch) {
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    const float rightX = 340.0f / 1280, bottomY = 1 - 120.0f / 720;
    feed(finger(SDL_FINGERDOWN, 1, rightX, bottomY));
    ASSERT_EQ(axis(), 1.0f);
    pump();
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    // Hidden: the finger on it lets go, and touches pass through... to bring it back.
    EXPECT_TRUE(input.overlayHidden());
    EXPECT_EQ(axis(), 0.0f);
    feed(finger(SDL_FINGERUP, 1, rightX, bottomY));
    feed(finger(SDL_FINGERDOWN, 2, rightX, bottomY));
    EXPECT_FALSE(input.overlayHidden());
    EXPECT_EQ(axis(), 1.0f);  // the touch that brings it back already works it
}

TEST_F(TouchControlsTest, TheOverlayHidesWhileKeysAreUsedAndReturnsOnTouch) {
    const float rightX = 340.0f / 1280, bottomY = 1 - 120.0f / 720;
    feed(finger(SDL_FINGERDOWN, 1, rightX, bottomY));
    ASSERT_EQ(axis(), 1.0f);
    // A key going down hides it and lets go of the finger on it; a key coming up alone
    // (one held since before) does not.
    feed(key(SDL_SCANCODE_SPACE, true));
    EXPECT_TRUE(input.overlayHidden());
    EXPECT_EQ(axis(), 0.0f);
    feed(finger(SDL_FINGERUP, 1, rightX, bottomY));
    feed(finger(SDL_FINGERDOWN, 2, rightX, bottomY));
    EXPECT_FALSE(input.overlayHidden());
    EXPECT_EQ(axis(), 1.0f);
    feed(key(SDL_SCANCODE_SPACE, false));
    EXPECT_FALSE(input.overlayHidden());
}

}  // namespace
