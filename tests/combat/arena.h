#pragma once

// A World over a small content folder made for each test: build index 0 is an arena
// scene (a hero and what the test adds), and the game's real templates, art,
// animations and ad settings are linked in. The hero is a plain entity named "PlayerMovement",
// tagged "Player", with a dynamic body that gravity leaves alone, a 0.8 x 1.8 body collider over
// its feet, and a "HitBox" child: a 1 x 1 trigger 1.5 units ahead at chest height carrying
// PlayerHit with the hit_enemy effect. Contacts come from real physics steps: move something into
// a trigger and run a frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/entity.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"
#include "support/content_links.h"
#include "support/log_capture.h"
#include "support/run_state.h"
#include "support/temp_dir.h"
#include "support/world_lookup.h"

namespace combat_test {

namespace fs = std::filesystem;

inline constexpr const char* kHero = R"({"name": "PlayerMovement", "tag": "Player", "layer": 9,
  "position": [-100, 0],
  "components": [
    {"type": "Rigidbody2D", "gravityScale": 0},
    {"type": "BoxCollider2D", "size": [0.8, 1.8], "offset": [0, 0.9]}],
  "children": [
    {"name": "HitBox", "layer": 12, "position": [1.5, 1],
     "components": [
       {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]},
       {"type": "PlayerHit", "hitPicture": "effects/hit_enemy"}]}]})";

/// A root entity with a 1 x 1 trigger and nothing else, for the hit table.
inline std::string dummy(const std::string& name, float x, float y) {
    return R"({"name": ")" + name + R"(", "tag": "Enemy", "layer": 10, "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}]})";
}

/// The content folder: build.json, scenes/, and links to the game's shared content.
class ArenaContent final {
public:
    ArenaContent() {
        fs::create_directories(folder() / "scenes");
        for (const char* shared : {"templates", "art", "anim", "ads.json"})
            support::linkContent(fs::path(SWORDBOW_CONTENT) / shared, folder() / shared);
        std::ofstream(folder() / "build.json") << R"({"scenes": [{"scene": "scenes/arena.json"}]})";
    }
    fs::path folder() const { return dir_.path() / "content"; }

private:
    support::TempDir dir_{"combat"};
};

using support::resetRunState;

class ArenaTest : public ::testing::Test {
protected:
    /// 0.02 s: exactly one fixed step per frame.
    static constexpr float kStep = 0.02f;

    ArenaTest() { resetRunState(); }
    ~ArenaTest() override { resetRunState(); }

    /// Writes the arena (the hero, then `entities`: JSON objects separated by commas) and
    /// loads it now; its components start with the next frame.
    void arena(const std::string& entities = "") {
        std::ofstream(content.folder() / "scenes/arena.json")
            << R"({"entities": [)" << kHero << (entities.empty() ? "" : ",\n") << entities << "]}";
        world.loadSceneNow(0);
    }

    void frame() { world.frame(kStep); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::Entity& named(const std::string& name, int k = 1) {
        return support::named(world, name, k);
    }
    engine::Entity& hero() { return named("PlayerMovement"); }
    engine::Entity& hitBox() { return named("HitBox"); }
    /// Entities of that name not marked for removal.
    int live(const std::string& name) const {
        int n = 0;
        for (const auto& e : world.entities())
            if (e->name() == name && !e->markedForRemoval()) ++n;
        return n;
    }
    /// Puts the hero's feet at (x, y) (its body is teleported).
    void heroTo(float x, float y) { hero().setPosition({x, y, 0.0f}); }
    /// The hero steps up so that its hit box overlaps `target` (its centre a quarter
    /// unit up and right of the target's) for a frame, then goes back to the origin, well
    /// away from the enemies, for a frame.
    void strike(const engine::Entity& target) {
        const engine::Vec3 at = target.position();
        heroTo(at.x - 1.25f, at.y - 0.75f);
        frame();
        heroTo(0.0f, 0.0f);
        frame();
    }

    support::LogCapture log;
    ArenaContent content;
    support::TempDir data{"combat"};
    engine::World world{{.contentDir = content.folder(), .dataDir = data.path()}};
};

}  // namespace combat_test
