#pragma once

#include <memory>

namespace engine {

class World;
class SceneLibrary;
namespace tiled {
struct TiledMap;
}

/// Builds a Tiled map (read by tiled::loadTiledMap) into the scene being built by `library`
/// (SceneLibrary::buildFile calls it after the base scene's entities):
/// - a root entity "Map" at (0, 0) with one child per tile layer, named after it,
///   carrying a TileMapLayer; the collision layers ("Ground", or "collision": true)
///   are on layer 8 with ground colliders along their solid cells;
/// - each object of an object layer as a root instance of the template its class
///   names, called by the object's name, placed at the object's foot point, its
///   "Class.field" properties setting component fields.
/// Throws LoadError "<file>: <place>: <fault>"; the caller abandons the build.
/// The rules in full: docs/scene-format.md.
void buildTiledMap(World& world, SceneLibrary& library, std::shared_ptr<const tiled::TiledMap> map);

}  // namespace engine
