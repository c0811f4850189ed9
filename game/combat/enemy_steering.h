#pragma once

namespace engine {
class Entity;
}

// Steps shared by the enemy walkers, which set their position directly and ignore physics.

/// Own world x minus the target's world x: positive while the target is to the left.
float signedDistance(const engine::Entity& self, const engine::Entity& target);

/// Moves along the straight line toward the target's (x, y) by at most `maxStep` units
/// (landing exactly on it when nearer; a negative step moves away), and sets z to 0.
void moveToward(engine::Entity& self, const engine::Entity& target, float maxStep);

/// x scale -1 while the target is strictly to the right, else +1; y and z scale kept.
void faceToward(engine::Entity& self, const engine::Entity& target);
