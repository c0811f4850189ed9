#include "engine/physics/trigger_contacts.h"

#include <cassert>

#include "engine/physics/box2d_glue.h"
#include "engine/physics/collider2d.h"

namespace engine {

void TriggerContacts::note(b2Contact& contact, int delta) {
    const b2Fixture* fa = contact.GetFixtureA();
    const b2Fixture* fb = contact.GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return;
    Collider2D* a = colliderOf(fa);
    Collider2D* b = colliderOf(fb);
    const auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
    int& touching = touching_[key];
    touching += delta;
    assert(touching >= 0 && "Box2D ends only contacts it began");
    if (delta > 0 && touching == 1) {
        events_.push_back({true, a, b, fa->IsSensor(), fb->IsSensor()});
    } else if (delta < 0 && touching == 0) {
        touching_.erase(key);
        events_.push_back({false, a, b, fa->IsSensor(), fb->IsSensor()});
    }
}

}  // namespace engine
