/*
 * Boils the begins and ends of single fixture contacts down to one enter and one exit event per
 * collider pair, by counting the contacts each pair has open.
 */
#include "engine/physics/trigger_contacts.h"

#include <cassert>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"

namespace engine {

void TriggerContacts::notePair(const b2Fixture& fixtureA, const b2Fixture& fixtureB, bool began) {
    const int delta = began ? 1 : -1;
    const b2Fixture* fa = &fixtureA;
    const b2Fixture* fb = &fixtureB;
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    // The elder collider first: of two triggers, its entity hears first.
    if (b->creationOrder() < a->creationOrder()) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    // Ordered by address, so both argument orders share one count.
    const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    int& touching = touching_[key];
    touching += delta;
    assert(touching >= 0 && "Box2D ends only contacts it began");
    // Touching three edges counts 1, 2, 3 and only the 1 is an enter; leaving counts 2, 1, 0 and
    // only the 0 is an exit.
    const bool first = delta > 0 && touching == 1;
    const bool last = delta < 0 && touching == 0;
    if (!first && !last) return;
    if (last) touching_.erase(key);
    events_.push_back(
        {first, a, b, fa->IsSensor(), fb->IsSensor(), a->creationOrder(), b->creationOrder()});
}

}  // namespace engine
