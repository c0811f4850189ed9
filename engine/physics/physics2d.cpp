#include "engine/physics/physics2d.h"

namespace engine {

Physics2D::Physics2D(World& world) : world_(world) {}
Physics2D::~Physics2D() = default;
void Physics2D::step(float) {}
void Physics2D::dispatchTriggers() {}
std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2, float, LayerMask) { return {}; }
bool Physics2D::overlapCircle(Vec2, float, LayerMask) { return false; }

}  // namespace engine
