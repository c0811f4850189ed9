/*
 * Defines what Probe leaves out of its class body: the shared counter, the table of names that
 * opens its fields and methods to reflection, and the methods that need the log or the world.
 */
#include "probe.h"

#include "engine/log.h"
#include "engine/world.h"

namespace console_test {

std::int32_t Probe::total = 0;

SB_REGISTER(Probe)
void Probe::describe(engine::Reflect<Probe>& r) {
    r.field("count", &Probe::count)
        .field("percent", &Probe::percent, 0, 100)
        .field("speed", &Probe::speed)
        .field("share", &Probe::share, 0.7, 1.1)
        .field("armed", &Probe::armed)
        .field("note", &Probe::note)
        .field("offset", &Probe::offset)
        .field("anchor", &Probe::anchor)
        .field("mask", &Probe::mask)
        .field("target", &Probe::target)
        .field("label", &Probe::label)
        .field("onFire", &Probe::onFire)
        .staticField("total", &Probe::total)
        .method("Bump", &Probe::Bump)
        .method("Add", &Probe::Add)
        .method("Arm", &Probe::Arm)
        .method("Shout", &Probe::Shout)
        .method("NextScene", &Probe::NextScene)
        .method("Vanish", &Probe::Vanish);
}

void Probe::Shout() { engine::log("probe " + entity().name() + " shouts"); }

// The load waits for the start of the next frame, so this probe still exists when the call
// returns.
void Probe::NextScene() { world().loadScene(world().currentBuildIndex() + 1); }

// Only marks the entity; it is removed at the end of the frame.
void Probe::Vanish() { world().destroy(entity()); }

}  // namespace console_test
