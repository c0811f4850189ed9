#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/handle.h"

namespace engine {

class Collider2D;

/// A trigger pair that began (enter) or ended (exit) to overlap.
struct TriggerEvent {
    bool enter = true;
    Handle<Collider2D> a, b;
    bool aIsTrigger = false;
    bool bIsTrigger = false;
    /// The colliders' creation orders (a is the elder): sorts pairs that began or ended
    /// at once.
    std::uint64_t firstOrder = 0, secondOrder = 0;
};

/// Notes trigger pairs as Box2D begins and ends contacts. Box2D calls it inside Step
/// (world locked) and from DestroyFixture/DestroyBody, so it never calls game code.
/// A pair is counted once however many of its children touch (chains are one contact
/// per edge).
class TriggerContacts final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override {
        notePair(*contact->GetFixtureA(), *contact->GetFixtureB(), true);
    }
    void EndContact(b2Contact* contact) override {
        notePair(*contact->GetFixtureA(), *contact->GetFixtureB(), false);
    }
    /// A contact of two fixtures began or ended (Box2D's, or one found beside it).
    void notePair(const b2Fixture& a, const b2Fixture& b, bool began);

    /// Events in the order the pairs began or ended; the dispatcher empties it.
    std::vector<TriggerEvent>& events() { return events_; }

private:
    std::vector<TriggerEvent> events_;
    std::map<std::pair<const Collider2D*, const Collider2D*>, int> touching_;
};

}  // namespace engine
