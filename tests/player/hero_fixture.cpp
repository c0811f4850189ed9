/*
 * Turns ground boxes and overrides into the text of a scene, writes it into a scratch content
 * folder and loads it into a new world. The scene binds the controller's events to EventLog by
 * name, which records them for the tests to read. The accessors look their entity up again on each
 * call, so they follow the world of the latest load, while references kept from before it dangle.
 */
#include "hero_fixture.h"

#include "engine/input.h"
#include "support/content_links.h"
#include "support/world_lookup.h"

namespace player_test {

SB_REGISTER(EventLog)
void EventLog::describe(engine::Reflect<EventLog>& r) {
    // The bindings written in load() name these two strings, so a rename has to be made in both
    // places.
    r.method("Landed", &EventLog::Landed).method("Crouched", &EventLog::Crouched);
}

// Adds one entry to both vectors, so heroX[i] belongs to events[i]; without a hero, 0 keeps them
// aligned.
void EventLog::note(std::string what) {
    events.push_back(std::move(what));
    engine::Entity* hero = world().findByName("PlayerMovement");
    heroX.push_back(hero ? hero->position().x : 0.0f);
}

std::string groundJson(const std::vector<Box>& boxes) {
    std::string out;
    for (const Box& b : boxes) {
        // Each entity ends in a comma, so another one must follow in the list. No boxes give an
        // empty string.
        out += R"({"name": "Ground", "layer": 8, "position": [)" + std::to_string(b.x) + ", " +
               std::to_string(b.y) + R"(], "components": [{"type": "BoxCollider2D", "size": [)" +
               std::to_string(b.w) + ", " + std::to_string(b.h) + "]}]},\n";
    }
    return out;
}

HeroTest::HeroTest() {
    // The game's content, with a folder of its own for the scene each test writes:
    // scenes are read from inside the content root only.
    fs::create_directories(content() / "probe");
    for (const auto& entry : fs::directory_iterator(SWORDBOW_CONTENT))
        support::linkContent(entry.path(), content() / entry.path().filename());
    world_ = makeWorld();
}

fs::path HeroTest::content() const { return scratch_.path() / "content"; }

std::unique_ptr<engine::World> HeroTest::makeWorld() const {
    return std::make_unique<engine::World>(
        engine::WorldOptions{.contentDir = content(), .dataDir = scratch_.path() / "data"});
}

void HeroTest::load(const std::vector<Box>& boxes, engine::Vec2 at, const std::string& overrides,
                    const std::string& extraEntities) {
    const std::string bindings =
        R"("CharacterController2D.OnLandEvent": [{"target": "/Log", "component": "EventLog", "method": "Landed"}],
           "CharacterController2D.OnCrouchEvent": [
             {"target": ".", "component": "HeroPose", "method": "Crouch"},
             {"target": "/Log", "component": "EventLog", "method": "Crouched"}])";
    // The hero comes last and closes the list, so extraEntities, like the ground, must end in a
    // comma when not empty.
    const std::string scene = R"({"entities": [
        {"name": "Log", "components": [{"type": "EventLog"}]},
        {"name": "EndMenu", "active": false},
        )" + groundJson(boxes) +
                              extraEntities + R"(
        {"template": "hero/hero", "name": "PlayerMovement", "position": [)" +
                              std::to_string(at.x) + ", " + std::to_string(at.y) +
                              R"(], "overrides": {)" + bindings +
                              (overrides.empty() ? "" : ", " + overrides) + "}}]}";
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before it is loaded.
    std::ofstream(content() / "probe/scene.json") << scene;
    // A fresh world for every load, so cases of one test never meet.
    world_.reset();
    // The old world is already gone here, so two worlds never share the data folder.
    world_ = makeWorld();
    world_->loadSceneFileNow("probe/scene.json");
}

void HeroTest::holdAxis(float value) {
    world_->input().setAxis(engine::Input::Source::Console, "Horizontal", value);
}

void HeroTest::pressJump() { world_->input().pressButton("Jump"); }

engine::Entity& HeroTest::named(const std::string& name) { return support::named(*world_, name); }

engine::Entity& HeroTest::hero() { return named("PlayerMovement"); }
CharacterController2D& HeroTest::controller() { return *hero().get<CharacterController2D>(); }
engine::Rigidbody2D& HeroTest::body() { return *hero().get<engine::Rigidbody2D>(); }
engine::Animator& HeroTest::animator() { return *hero().get<engine::Animator>(); }
EventLog& HeroTest::log() { return *named("Log").get<EventLog>(); }

void HeroTest::settle() {
    for (int i = 0; i < 200; ++i) {
        frame();
        // Speed alone would also pass at the top of a jump.
        if (controller().grounded() && std::abs(body().velocity().y) < 0.01f) return;
    }
    // FAIL only leaves this function; the calling test runs on.
    FAIL() << "the hero never came to rest on the ground";
}

}  // namespace player_test
