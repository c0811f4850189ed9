#pragma once

// Triggers on bodies of their own (an enemy's hit box without a Rigidbody2D) only ever
// meet the fixtures of dynamic bodies: static and kinematic colliders never meet. Box2D
// would still pair each one that moves with every box it passes, other enemies of a
// crowd included, so a crowd closing in cost the square of its size. These triggers stay
// out of Box2D's broad phase (their bodies are disabled) and sit in a tree of their own;
// each step the few dynamic fixtures look up the triggers they overlap, with the exact
// test Box2D makes for sensors, at the moment Box2D makes it (before the step), and the
// pairs that began or ended reach the trigger listener as Box2D's own contacts do.

#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

namespace engine {

class TriggerContacts;

/// A loose trigger's fixture as the tree holds it: one proxy per child. Its collider
/// keeps it to report moves without a look-up; it lives until the fixture is removed.
struct LooseFixture {
    struct Child {
        b2Fixture* fixture;
        int32 index;
        int32 proxy;
        b2Vec2 centre;  ///< of its box at its last move
        b2AABB fat;     ///< the box last given to the tree, around its own with room to move
    };
    std::vector<Child> children;
};

class LooseTriggers {
public:
    /// A fixture of a trigger on a disabled body of its own, made just now.
    LooseFixture& add(b2Fixture& fixture);
    /// Its body moved or its shape changed in place.
    void move(LooseFixture& fixture);
    /// A fixture, loose or of a dynamic body, goes: its pairs end now.
    void remove(const b2Fixture& fixture, TriggerContacts& contacts);
    /// The body's type changes: Box2D starts its contacts afresh, so its pairs end.
    void endPairsOf(const b2Body& body, TriggerContacts& contacts);
    /// Finds which pairs touch now; those that began or ended since the last call are
    /// noted. Call right before the world's step.
    void update(const b2World& world, TriggerContacts& contacts);

private:
    struct Pair {
        const b2Fixture* loose;
        int32 looseChild;
        const b2Fixture* other;
        int32 otherChild;
        auto operator<=>(const Pair&) const = default;
    };
    void endPairs(bool (*matches)(const Pair&, const b2Fixture&), const b2Fixture& fixture,
                  TriggerContacts& contacts);

    b2DynamicTree tree_;
    /// The tree's user data points at their children, which never move once made.
    std::unordered_map<const b2Fixture*, LooseFixture> proxies_;
    std::vector<Pair> touching_;  ///< sorted
    std::vector<Pair> found_;     ///< reused by update
};

}  // namespace engine
