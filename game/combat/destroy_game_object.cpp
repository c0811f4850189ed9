/*
 * Asks the world at start for a delayed removal of its own entity, so it needs no timer.
 */
#include "game/combat/destroy_game_object.h"

#include "engine/world.h"

SB_REGISTER(DestroyGameObject)
void DestroyGameObject::describe(engine::Reflect<DestroyGameObject>&) {}

void DestroyGameObject::onStart() { world().destroy(entity(), kLifetime); }
