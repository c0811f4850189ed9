#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>

#include "engine/physics/trigger_contacts.h"

namespace engine {

Physics2D::Physics2D(World& world) : world_(world) {}
Physics2D::~Physics2D() = default;
void Physics2D::step(float) {}
void Physics2D::dispatchTriggers() {}
std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2, float, LayerMask) { return {}; }
bool Physics2D::overlapCircle(Vec2, float, LayerMask) { return false; }

}  // namespace engine

namespace engine {
// Placeholders until the Box2D world is wired.
Rigidbody2D* Physics2D::ownerOf(const Entity&) { return nullptr; }
void Physics2D::track(Collider2D&) {}
void Physics2D::untrack(Collider2D&) {}
void Physics2D::track(Rigidbody2D&) {}
void Physics2D::untrack(Rigidbody2D&) {}
void Physics2D::adopt(Rigidbody2D&) {}
void Physics2D::wakeAround(b2Body&) {}
}  // namespace engine
