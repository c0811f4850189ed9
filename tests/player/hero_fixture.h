#pragma once

// The real hero template (content/templates/hero/hero.json) in small scenes written for
// each test: ground boxes on the ground layer, an "EndMenu" for the hero's Player, and
// a "Log" entity whose EventLog the scene binds to the controller's events. The physics
// is the real one; input goes through the virtual input layer as the console's does.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/player/character_controller_2d.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"

namespace player_test {

namespace fs = std::filesystem;

/// Listens to the controller's events as a scene binds them.
class EventLog final : public engine::Component {
    SB_COMPONENT(EventLog)
public:
    std::vector<std::string> events;
    /// Hero x at each event.
    std::vector<float> heroX;
    void Landed() { note("land"); }
    void Crouched(bool on) { note(on ? "crouch" : "stand"); }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }

private:
    void note(std::string what);
};

/// A static box on the ground layer: centre x y, size w h.
struct Box {
    float x, y, w, h;
};

std::string groundJson(const std::vector<Box>& boxes);

class HeroTest : public ::testing::Test {
protected:
    HeroTest();

    /// Loads a scene of `boxes` and the hero template at `at`, with `overrides` (the
    /// inside of an overrides object, e.g. R"("CharacterController2D.m_AirControl": false)")
    /// besides the Log bindings. Extra root entities may follow in `extraEntities`.
    void load(const std::vector<Box>& boxes, engine::Vec2 at, const std::string& overrides = "",
              const std::string& extraEntities = "");

    void frame(float dt = engine::Time::fixedDeltaTime()) { world().frame(dt); }
    void frames(int n, float dt = engine::Time::fixedDeltaTime()) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    void holdAxis(float value);
    void pressJump();

    engine::World& world() { return *world_; }
    engine::Entity& hero();
    engine::Entity& named(const std::string& name);
    CharacterController2D& controller();
    engine::Rigidbody2D& body();
    engine::Animator& animator();
    EventLog& log();
    /// Runs frames until the hero stands on ground (at most 200); fails otherwise.
    void settle();

private:
    std::filesystem::path content() const;
    std::unique_ptr<engine::World> makeWorld() const;

    support::HeadlessAds ads_;
    support::TempDir scratch_{"hero"};  // outlives the world, which writes into it
    std::unique_ptr<engine::World> world_;
};

/// Ground along y 0..1 (top at 1) from x 0 to 40.
inline const std::vector<Box> kFlatGround{{20.0f, 0.5f, 40.0f, 1.0f}};

}  // namespace player_test
