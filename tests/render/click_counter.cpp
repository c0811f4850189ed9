/*
 * Registers the component and exposes Pick to reflection under that name.
 */
#include "click_counter.h"

namespace render_test {

SB_REGISTER(ClickCounter)
void ClickCounter::describe(engine::Reflect<ClickCounter>& r) {
    r.method("Pick", &ClickCounter::Pick);
}

}  // namespace render_test
