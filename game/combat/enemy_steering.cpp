#include "game/combat/enemy_steering.h"

#include <cmath>

#include "engine/entity.h"

float signedDistance(const engine::Entity& self, const engine::Entity& target) {
    return self.position().x - target.position().x;
}

void moveToward(engine::Entity& self, const engine::Entity& target, float maxStep) {
    const engine::Vec3 from = self.position();
    const engine::Vec3 to = target.position();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0.0f || distance <= maxStep) {
        // One standing on the target stays: moving it there again would only wake its
        // collider for nothing, every frame, for every enemy crowding the hero.
        if (from.x != to.x || from.y != to.y || from.z != 0.0f)
            self.setPosition({to.x, to.y, 0.0f});
        return;
    }
    const float k = maxStep / distance;
    self.setPosition({from.x + dx * k, from.y + dy * k, 0.0f});
}

void faceToward(engine::Entity& self, const engine::Entity& target) {
    const engine::Vec3 s = self.localScale();
    const float x = self.position().x < target.position().x ? -1.0f : 1.0f;
    if (s.x != x) self.setLocalScale({x, s.y, s.z});
}
