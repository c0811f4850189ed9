#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

class World;
class Entity;

/// One entry of content/build.json: a scene file, and for a level its Tiled map.
struct BuildEntry {
    std::filesystem::path scene;
    std::optional<std::filesystem::path> map;
};

/// The content folder: the build list, scene files, templates (cached once parsed)
/// and Tiled maps. Building is all or nothing: a file is fully checked before the
/// first entity is made, and a fault throws LoadError naming file, place and fault.
class SceneLibrary {
public:
    /// Reads <contentDir>/build.json when present (tests may use a folder without one).
    explicit SceneLibrary(std::filesystem::path contentDir);
    ~SceneLibrary();

    const std::filesystem::path& contentDir() const { return contentDir_; }
    int buildCount() const { return static_cast<int>(build_.size()); }
    const BuildEntry& entry(int buildIndex) const;

    /// Builds the scene of a build index into the world (entities are added; the
    /// caller has cleared what must go).
    void build(World& world, int buildIndex);
    /// Builds one scene file (and optionally a map) into the world.
    void buildFile(World& world, const std::filesystem::path& scene,
                   const std::optional<std::filesystem::path>& map = std::nullopt);

    /// A template by its path under templates/ without extension ("enemies/zombie").
    TemplateRef loadTemplate(std::string_view path);
    /// Copies a template into the world at a world position.
    Entity& instantiate(World& world, const Template& tmpl, Vec3 position);

private:
    std::filesystem::path contentDir_;
    std::vector<BuildEntry> build_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
};

}  // namespace engine
