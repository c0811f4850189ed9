#pragma once

#include <cstdint>

#include "engine/reflect.h"

/// Skin selection: shows one of 19 skin objects and writes the skin's run-state values.
class skinchangingscript final : public engine::Component {
    SB_COMPONENT(skinchangingscript)
private:
    /// The chosen skin, 1 to 19, for the whole process.
    static std::int32_t skincounter;
};
