#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

class ContentFiles;
class FilesRead;
class World;
class Entity;
class TemplateCache;
struct EntityDesc;

/// One entry of build.json: a scene file, and for a level its Tiled map (both content
/// paths).
struct BuildEntry {
    std::string scene;
    std::optional<std::string> map;
};

/// Where overrides given in code come from (a Tiled object), named in faults as
/// "<file>: <place>/<override key>: <fault>".
struct OverrideSource {
    std::string file;
    std::string place;
};

/// The content: the build list, scene files, templates (cached once read) and Tiled
/// maps, all read through one ContentFiles. Building is all or nothing: a file is fully checked
/// before the first entity is made, and a fault throws LoadError "<file>: <place>: <fault>", the
/// place being a JSON pointer or "line N column M". The format: docs/scene-format.md.
class SceneLibrary final {
public:
    /// Reads build.json when present (tests may use a folder without one). Throws
    /// LoadError for a broken build list.
    explicit SceneLibrary(std::shared_ptr<const ContentFiles> content);
    ~SceneLibrary();
    SceneLibrary(const SceneLibrary&) = delete;
    SceneLibrary& operator=(const SceneLibrary&) = delete;

    const ContentFiles& content() const { return *content_; }
    int buildCount() const { return static_cast<int>(build_.size()); }
    /// 0 <= buildIndex < buildCount().
    const BuildEntry& entry(int buildIndex) const;

    /// Builds the scene of a build index into the world (entities are added; the
    /// caller has cleared what must go). onCreate of everything built runs at the end,
    /// in creation order. Throws LoadError (also for an index not in the list); then
    /// nothing of the scene exists.
    void build(World& world, int buildIndex);
    /// Reads and checks what build(buildIndex) reads (the scene file, the map) without
    /// touching any world, so a load can find a broken level before the current scene
    /// goes. Throws LoadError as build does. Faults only a build meets (a map object of
    /// an unknown class) pass here. The next build of that index builds what was read
    /// here instead of reading the files again.
    ///
    /// A scene read last is read again only when one of its files (scene, map, tilesets,
    /// object templates) no longer holds the bytes it was read from: a retry or a reload
    /// of an unchanged level rebuilds what was read. Templates are read once per library.
    void check(int buildIndex);
    /// Builds one scene file (and optionally a Tiled map after it) into the world; both
    /// are content paths.
    void buildFile(World& world, std::string_view scene,
                   const std::optional<std::string>& map = std::nullopt);

    /// Builds again the scene built last, from what was read for it then, without reading
    /// anything (a load that failed while building). False when none was built.
    bool rebuildLast(World& world);
    /// The files of the scene built last (scene, map, tilesets, object templates and the
    /// map's images) with the bytes they held; null before any build.
    const FilesRead* builtFiles() const;

    /// A template by its path under templates/ without extension ("enemies/zombie").
    /// Throws LoadError when it is missing or broken.
    TemplateRef loadTemplate(std::string_view path);
    /// Copies a template into the world at a world position. Outside a scene build its
    /// onCreate calls run before this returns; inside one (a Tiled map), at its end.
    /// Throws LoadError when a "/..." reference of the template finds no live entity.
    Entity& instantiate(World& world, const Template& tmpl, Vec3 position);
    /// The same with a name (empty: the template's) and field overrides, an object
    /// {"Child/Path/Class.field": value, "Class.field": value} checked like a scene
    /// file's; faults name `source`.
    Entity& instantiate(World& world, const Template& tmpl, Vec3 position, std::string name,
                        const nlohmann::json& overrides, const OverrideSource& source);

private:
    struct ReadScene;
    /// A scene file and its map (content paths), read and checked, or the last one read
    /// while its files are unchanged.
    std::shared_ptr<const ReadScene> read(std::string_view scene,
                                          const std::optional<std::string>& map);
    void build(World& world, const ReadScene& scene);
    void readBuildList();
    const BuildEntry& checkedEntry(int buildIndex) const;
    std::vector<EntityDesc> readScene(std::string_view scene, FilesRead& files);
    static void checkEntityCount(const std::vector<EntityDesc>& roots, const std::string& label);

    std::shared_ptr<const ContentFiles> content_;
    std::vector<BuildEntry> build_;
    std::unique_ptr<TemplateCache> templates_;
    int checkedIndex_ = -1;                     ///< the build index check() read last
    std::shared_ptr<const ReadScene> checked_;  ///< what it read, until a build takes it
    /// The scene read last, built again by a reload while its files are unchanged.
    std::shared_ptr<const ReadScene> lastRead_;
    /// The scene built last, which a load that fails while building falls back to.
    std::shared_ptr<const ReadScene> lastBuilt_;
    bool building_ = false;  ///< inside build()/buildFile(): instances join that build
};

}  // namespace engine
