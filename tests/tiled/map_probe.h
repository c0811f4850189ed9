#pragma once

// A component for the map tests: one field of each kind a Tiled property can set.

#include <cstdint>
#include <string>

#include "engine/reflect.h"

namespace tiled_test {

/// Something a component reference can point at.
class MapTag final : public engine::Component {
    SB_COMPONENT(MapTag)
};

class MapProbe final : public engine::Component {
    SB_COMPONENT(MapProbe)
public:
    std::int32_t count = 0;
    float speed = 1.0f;
    bool armed = false;
    std::string note;
    engine::EntityHandle target;
    engine::Handle<MapTag> partner;
};

}  // namespace tiled_test
