#pragma once

// A World with the real Box2D physics, and small makers for bodies, colliders and the
// trigger recorder the tests read.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/tile_ground.h"
#include "engine/reflect.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {
// Readable points in failure messages.
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const GroundRect& r, std::ostream* os) {
    *os << "[";
    PrintTo(r.min, os);
    *os << " ";
    PrintTo(r.max, os);
    *os << "]";
}
}  // namespace engine

namespace physics_test {

/// Writes "enter TARGET OTHER" / "exit TARGET OTHER" into `calls` (TARGET the entity
/// carrying it, OTHER the other collider's entity); onEnter runs after the note.
class TriggerLog final : public engine::Component {
    SB_COMPONENT(TriggerLog)
public:
    static std::vector<std::string> calls;
    std::function<void(engine::Collider2D&)> onEnter;
    void onTriggerEnter(engine::Collider2D& other) override;
    void onTriggerExit(engine::Collider2D& other) override;
};

/// Runs `run` in every fixed step, before the physics step.
class FixedHook final : public engine::Component {
    SB_COMPONENT(FixedHook)
public:
    std::function<void()> run;
    void onFixedUpdate() override {
        if (run) run();
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { TriggerLog::calls.clear(); }

    /// One frame of exactly one fixed step.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) world.frame(engine::Time::kFixedDeltaTime);
    }

    engine::Entity& make(const std::string& name, engine::Vec2 at, int layer = 0,
                         engine::Entity* parent = nullptr) {
        engine::Entity& e = world.createEntity(name, parent);
        e.setLayer(layer);
        e.setPosition({at.x, at.y, 0.0f});
        return e;
    }
    engine::BoxCollider2D& box(engine::Entity& e, engine::Vec2 size, bool trigger = false) {
        auto& c = e.add<engine::BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }
    engine::Rigidbody2D& body(engine::Entity& e, float gravityScale = 1.0f) {
        auto& b = e.add<engine::Rigidbody2D>();
        b.setGravityScale(gravityScale);
        return b;
    }
    /// A flat ground `width` cells wide and `depth` deep, its top at y = 0.
    engine::Entity& flatGround(int width, int depth, int layer = 8) {
        engine::TileGrid grid;
        grid.columns = width;
        grid.rows = depth;
        grid.origin = {0.0f, -static_cast<float>(depth)};
        grid.solid = [](int, int) { return true; };
        return engine::buildTileGround(world, grid, layer);
    }
    static std::string names(const std::vector<engine::Collider2D*>& found) {
        std::string out;
        for (const engine::Collider2D* c : found)
            out += (out.empty() ? "" : " ") + c->entity().name();
        return out;
    }

    engine::World world;
    engine::Physics2D& physics = world.physics();
};

/// Enough far-away boxes on `layer` that queries walk Box2D's broad phase rather than
/// test each collider in turn; they are nowhere within 1000 units of the origin.
inline void crowd(engine::World& world, int layer = 8) {
    for (std::size_t i = 0; i < engine::Physics2D::kCollidersTestedOneByOne; ++i) {
        engine::Entity& far = world.createEntity("Far");
        far.setLayer(layer);
        far.setPosition({-5000.0f - 2.0f * static_cast<float>(i), 0.0f, 0.0f});
        far.add<engine::BoxCollider2D>().setSize({1.0f, 1.0f});
    }
}

inline engine::LayerMask layers(std::initializer_list<int> list) {
    engine::LayerMask m;
    for (int l : list) m.bits |= 1u << l;
    return m;
}

}  // namespace physics_test
