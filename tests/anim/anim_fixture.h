#pragma once

// A World over a scratch content folder, so each test writes the controller it needs.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace anim_test {

namespace fs = std::filesystem;

/// Records the calls of animation events.
class EventProbe final : public engine::Component {
    SB_COMPONENT(EventProbe)
public:
    std::vector<int> calls;
    void Ping(int n) { calls.push_back(n); }
    /// For the console: sets the trigger "hit" of the animator beside it.
    void Pull() { entity().get<engine::Animator>()->setTrigger("hit"); }
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        fs::create_directories(content() / "anim");
        world_ =
            std::make_unique<engine::World>(engine::WorldOptions{content(), content() / "data"});
    }

    void writeFile(const std::string& relative, const std::string& text) {
        fs::create_directories((content() / relative).parent_path());
        std::ofstream(content() / relative) << text;
    }

    /// An entity "Hero" with an Animator running `controllerJson`; `build` adds children
    /// and components before the scene build ends (as a scene file would).
    template <class Build>
    engine::Animator& makeHero(const std::string& controllerJson, Build build) {
        static int serial = 0;
        const std::string file = "anim/c" + std::to_string(++serial) + ".json";
        writeFile(file, controllerJson);
        world_->beginBuild();
        hero_ = &world_->createEntity("Hero");
        auto& animator = hero_->add<engine::Animator>();
        animator.setController(file);
        build(*hero_);
        world_->endBuild();
        return animator;
    }
    engine::Animator& makeHero(const std::string& controllerJson) {
        return makeHero(controllerJson, [](engine::Entity&) {});
    }

    engine::Entity& child(const std::string& name, engine::Entity& parent) {
        return world_->createEntity(name, &parent);
    }
    static engine::SpriteRenderer& sprite(engine::Entity& e) {
        return e.add<engine::SpriteRenderer>();
    }

    /// Frames of `dt` seconds (binary fractions keep clip times exact).
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) world_->frame(dt);
    }

    engine::World& world() { return *world_; }
    engine::Entity& hero() { return *hero_; }
    const fs::path& content() const { return content_.path(); }

private:
    support::TempDir content_{"anim"};  // outlives the world, which may write into it
    std::unique_ptr<engine::World> world_;
    engine::Entity* hero_ = nullptr;
};

}  // namespace anim_test
