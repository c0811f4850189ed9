#pragma once

#include <string>

namespace engine {

/// The global clock of the live World (see World::current()).
class Time {
public:
    /// Fixed physics step, in seconds.
    static constexpr float kFixedDeltaTime = 0.02f;
    /// At most this many fixed steps run in one frame; the rest of the backlog is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    static float scale();
    /// 0 pauses: no fixed steps, timers stop, the frame step reads 0.
    static void setScale(float s);
    /// The frame step (real step * scale), or fixedDeltaTime inside a fixed step.
    static float deltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    /// Game seconds since the World began.
    static double time();
};

/// The wall clock in UTC, "20270104-051016": the mark of a damaged file set aside.
std::string utcStamp();

}  // namespace engine
