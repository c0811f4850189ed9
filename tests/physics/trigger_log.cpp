/*
 * Turns trigger enter and exit calls into text lines, kept in one static list that all instances
 * share and sent to the engine log as well. Tests clear the list before they compare it.
 */
#include "physics_fixture.h"

#include "engine/log.h"

namespace physics_test {

std::vector<std::string> TriggerLog::calls;

SB_REGISTER(TriggerLog)
void TriggerLog::describe(engine::Reflect<TriggerLog>&) {}

SB_REGISTER(FixedHook)
void FixedHook::describe(engine::Reflect<FixedHook>&) {}

void TriggerLog::onTriggerEnter(engine::Collider2D& other) {
    calls.push_back("enter " + entity().name() + " " + other.entity().name());
    engine::log(calls.back());
    // Runs last, so the entry is already recorded when a hook destroys or deactivates an entity.
    // An empty hook is skipped.
    if (onEnter) onEnter(other);
}

void TriggerLog::onTriggerExit(engine::Collider2D& other) {
    calls.push_back("exit " + entity().name() + " " + other.entity().name());
    engine::log(calls.back());
}

}  // namespace physics_test
