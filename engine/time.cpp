/*
 * Forwards each static call to World::current(), so the class keeps no clock state of its own.
 */
#include "engine/time.h"

#include "engine/world.h"

namespace engine {

float Time::scale() { return World::current().timeScale(); }
void Time::setScale(float s) { World::current().setTimeScale(s); }
float Time::deltaTime() { return World::current().deltaTime(); }
double Time::time() { return World::current().gameTime(); }

}  // namespace engine
