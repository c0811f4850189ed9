/*
 * Hands delayed calls and routines to the World, so the component must already have an entity.
 */
#include "engine/component.h"

#include "engine/world.h"

namespace engine {

void Component::invoke(std::string_view method, float delaySeconds) {
    world().invoke(*this, method, delaySeconds);
}

void Component::startRoutine(Routine routine) { world().startRoutine(*this, std::move(routine)); }

}  // namespace engine
