#pragma once

#include <stdexcept>
#include <string>

#include "engine/entity.h"
#include "engine/world.h"

namespace support {

/// The k-th entity of that name (1: the first); throws, failing the test, when there is none.
inline engine::Entity& named(engine::World& world, const std::string& name, int k = 1) {
    engine::Entity* e = world.findByName(name, k);
    if (!e) throw std::runtime_error("no entity named " + name);
    return *e;
}

}  // namespace support
