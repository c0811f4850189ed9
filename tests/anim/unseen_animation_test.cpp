// Animations far from every view: one that only sets sprite frames and that nothing can
// leave is not played there, and resumes where it would have been once it may be seen;
// one that fires events or may change state plays on, as the rules may need it.

#include "anim_fixture.h"
#include "engine/render/camera2d.h"

namespace anim_test {
namespace {

// Four frames a second, looping; binary fractions keep the times exact.
const char* kShimmer = R"({
  "clips": {"cycle": {"length": 1.0, "loop": true, "tracks": [{"property": "frame", "keys": [
    {"t": 0, "value": 0}, {"t": 0.25, "value": 1}, {"t": 0.5, "value": 2}, {"t": 0.75, "value": 3}]}]}},
  "states": {"cycle": {"clip": "cycle"}}, "entry": "cycle"})";

// Walks its entity west a unit a frame as far as x 0, and counts its calls.
class Walker final : public engine::Component {
    SB_COMPONENT(Walker)
public:
    int updates = 0;
    void onUpdate() override {
        ++updates;
        const engine::Vec3 p = entity().position();
        if (p.x > 0.0f) entity().setPosition({p.x - 1.0f, p.y, p.z});
    }
};
SB_REGISTER(Walker)
void Walker::describe(engine::Reflect<Walker>&) {}

class UnseenAnimationTest : public AnimatorTest {
protected:
    // A fixed camera at the origin, and an animated sprite near it and one far east.
    void build(const std::string& controllerJson) {
        // Controllers are cached by file: each build names its own.
        file_ = "anim/under_test" + std::to_string(++builds_) + ".json";
        writeFile(file_, controllerJson);
        world().beginBuild();
        world().createEntity("Camera").add<engine::Camera2D>();
        near_ = &animated("Near", {2, 0, 0});
        far_ = &animated("Far", {500, 0, 0});
        world().endBuild();
    }
    engine::Animator& near() { return *near_->get<engine::Animator>(); }
    engine::Animator& far() { return *far_->get<engine::Animator>(); }
    engine::Entity& farEntity() { return *far_; }
    static int frameOf(engine::Entity& e) { return e.get<engine::SpriteRenderer>()->frame; }
    int nearFrame() { return frameOf(*near_); }
    int farFrame() { return frameOf(*far_); }

private:
    engine::Entity& animated(const std::string& name, engine::Vec3 at) {
        auto& e = world().createEntity(name);
        e.setPosition(at);
        sprite(e);
        e.add<engine::Animator>().setController(file_);
        if (name == "Far") e.add<EventProbe>();
        return e;
    }
    std::string file_;
    int builds_ = 0;
    engine::Entity* near_ = nullptr;
    engine::Entity* far_ = nullptr;
};

TEST_F(UnseenAnimationTest, ALooksOnlyAnimationWaitsFarAwayAndResumesInStepOnceInView) {
    build(kShimmer);
    frames(11);  // 1.375 s: the near one has moved on
    EXPECT_EQ(nearFrame(), 1);
    EXPECT_EQ(farFrame(), 0) << "not played far from the view";
    farEntity().setPosition({-3, 1, 0});
    // It looks at the views again within that many frames.
    frames(static_cast<int>(engine::World::kUnseenLookFrames));
    EXPECT_EQ(farFrame(), nearFrame());
    EXPECT_EQ(far().stateTime(), near().stateTime());
    for (int i = 0; i < 8; ++i) {  // and keeps step frame by frame
        frames(1);
        EXPECT_EQ(farFrame(), nearFrame()) << "frame " << i;
    }
}

TEST_F(UnseenAnimationTest, AWalkerFarAwayKeepsWalkingAndItsAnimationResumesOnceNear) {
    build(kShimmer);
    Walker& walker = farEntity().add<Walker>();
    frames(200);  // from x 500 to 300: out of sight all along
    EXPECT_EQ(walker.updates, 200) << "the rest of the entity is called every frame";
    EXPECT_EQ(farFrame(), 0);
    // At the camera, and the world has looked at it again since.
    frames(300 + static_cast<int>(engine::World::kUnseenLookFrames));
    EXPECT_EQ(far().stateTime(), near().stateTime());
    EXPECT_EQ(farFrame(), nearFrame());
    EXPECT_EQ(walker.updates, 532);
}

TEST_F(UnseenAnimationTest, AnAnimationRemovedOutOfSightIsForgotten) {
    build(kShimmer);
    frames(2);
    world().destroy(farEntity());
    // Its turn to be looked at comes twice, with its entity gone.
    frames(2 * static_cast<int>(engine::World::kUnseenLookFrames));
    EXPECT_EQ(world().findByName("Far"), nullptr);
    EXPECT_EQ(nearFrame(), 1) << "the rest plays on";
}

TEST_F(UnseenAnimationTest, AnAnimationTheRulesMayNeedPlaysOnFarAway) {
    const struct {
        const char* why;
        const char* controller;
    } cases[] = {
        {"it fires events", R"({
          "clips": {"cycle": {"length": 0.5, "loop": true, "tracks": [{"property": "frame",
            "keys": [{"t": 0, "value": 0}, {"t": 0.25, "value": 1}]}],
            "events": [{"t": 0.25, "method": "Ping", "arg": 1}]}},
          "states": {"cycle": {"clip": "cycle"}}, "entry": "cycle"})"},
        {"a transition may leave it", R"({
          "parameters": {"hit": {"type": "trigger"}},
          "clips": {"cycle": {"length": 0.5, "loop": true, "tracks": [{"property": "frame",
            "keys": [{"t": 0, "value": 0}, {"t": 0.25, "value": 1}]}]}},
          "states": {"cycle": {"clip": "cycle"}, "hurt": {}},
          "transitions": [{"from": "cycle", "to": "hurt", "conditions": [{"param": "hit"}]}],
          "entry": "cycle"})"},
        {"it drives a collider", R"({
          "clips": {"cycle": {"length": 0.5, "loop": true, "tracks": [{"property": "enabled",
            "keys": [{"t": 0, "value": true}, {"t": 0.25, "value": false}]}]}},
          "states": {"cycle": {"clip": "cycle"}}, "entry": "cycle"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        build(c.controller);
        for (int i = 0; i < 9; ++i) {
            frames(1);
            EXPECT_EQ(far().stateTime(), near().stateTime()) << "frame " << i;
        }
    }
}

}  // namespace
}  // namespace anim_test
