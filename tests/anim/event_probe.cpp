/*
 * Makes Ping and Pull callable by name from clips and the console.
 */
#include "anim_fixture.h"

namespace anim_test {
SB_REGISTER(EventProbe)
void EventProbe::describe(engine::Reflect<EventProbe>& r) {
    r.method("Ping", &EventProbe::Ping).method("Pull", &EventProbe::Pull);
}
}  // namespace anim_test
