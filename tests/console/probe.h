#pragma once

// A component made for the console tests: one field of each kind the console reads
// and writes, methods with and without an argument, and a class-wide field.

#include <cstdint>
#include <string>

#include "engine/event_list.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"

namespace console_test {

class Probe final : public engine::Component {
    SB_COMPONENT(Probe)
public:
    std::int32_t count = 0;
    std::int32_t percent = 50;  ///< editor range 0-100
    float speed = 1.5f;
    /// Editor range 0.7-1.1: neither bound is exact in a float (0.7f is below 0.7,
    /// 1.1f above 1.1).
    float share = 1.0f;
    bool armed = false;
    std::string note = "idle";
    engine::Vec2 offset;
    engine::Vec3 anchor;
    engine::LayerMask mask;
    engine::EntityHandle target;
    engine::Handle<engine::Text> label;
    engine::EventList onFire;
    static std::int32_t total;

    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Arm(bool on) { armed = on; }
    void Shout();
    void NextScene();
    void Vanish();
};

}  // namespace console_test
