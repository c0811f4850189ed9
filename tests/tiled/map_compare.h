#pragma once

// Two reads of one map, in Tiled's JSON and XML forms, compared field by field, cell by
// cell and object by object; and a built world written out as text to compare two builds.

#include <string>

#include "engine/tiled/tiled_map.h"

namespace engine {
class World;
}

namespace tiled_test {

/// Adds a test failure for every difference, naming where it is. File names are not
/// compared (they differ by their extensions), all else is.
void expectSameMap(const engine::tiled::TiledMap& json, const engine::tiled::TiledMap& xml);

/// Every live entity of the world, one line each: its path, position, layer and tag, then
/// each component's class and its fields as the console prints them.
std::string describeWorld(const engine::World& world);

}  // namespace tiled_test
