#pragma once

#include "engine/math.h"

/// Critically damped smoothing of `current` toward `target`, one step of `deltaTime`
/// seconds. `velocity` is the smoothing state, carried from step to step by the caller
/// and updated here. `smoothTime` (seconds) is roughly the time to reach the target; values
/// below 0.0001 count as 0.0001. No speed limit. A result that would pass the target
/// (seen from `current`) lands exactly on it and zeroes the state.
engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity,
                        float smoothTime, float deltaTime);
