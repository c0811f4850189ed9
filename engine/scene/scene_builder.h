#pragma once

// Turns checked descriptions into live entities. References are resolved on the
// descriptions first (a missing entity fails before anything is made); then the
// entities are created depth first, in file order, and the references are set.

#include <vector>

#include "engine/scene/scene_desc.h"

namespace engine {

class World;
class Entity;

/// Where paths starting with "/" begin.
enum class PathRoots {
    Described,  ///< the roots being built (a scene file)
    LiveScene,  ///< the live scene's root entities (a template copied in at run time)
};

/// Creates `roots` and their subtrees in `world`, which the caller has put in a build
/// (World::beginBuild) so that onCreate waits. Returns the created roots in order.
/// Throws LoadError; entities already made belong to the build, for the caller to
/// abandon.
std::vector<Entity*> createEntities(World& world, const std::vector<const EntityDesc*>& roots,
                                    PathRoots pathRoots);

/// Checks the references of a template that stay inside it (relative paths that do
/// not leave its root); the others depend on where it is copied to.
void checkTemplateReferences(const Template& tmpl);

}  // namespace engine
