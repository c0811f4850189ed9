/*
 * Turns the build list, scene files and Tiled maps into entities of a World. Reading and building
 * are separate steps: read() parses a scene and its map into a ReadScene, and the private build()
 * makes entities from it between beginBuild and endBuild. A ReadScene is immutable once read, so
 * shared pointers hand it from check() to the next build, to a repeated read of unchanged files
 * and to rebuildLast. Template copies made by instantiate join a build under way or form one of
 * their own.
 */
#include "engine/scene/scene_library.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/content/content_files.h"
#include "engine/content/files_read.h"
#include "engine/limits.h"
#include "engine/load_error.h"
#include "engine/scene/entity_reader.h"
#include "engine/scene/json_text.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/template_cache.h"
#include "engine/tiled/tiled_map.h"
#include "engine/tiled/tiled_map_builder.h"
#include "engine/world.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::string_view kBuildList = "build.json";

// Expects an object, which callers test first. The key is added to the origin, so the fault points
// at the unknown key itself.
void allowOnly(const json& j, const Origin& at, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : j.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            at.at(key).fail("unknown key \"" + key + "\"");
        }
    }
}

// The type is tested first because get_ref on another type would throw the JSON library's own
// error instead of a LoadError.
std::string contentPath(const json& j, const Origin& at, const char* what) {
    if (!j.is_string()) at.fail(std::string(what) + " is a path, found " + jsonTypeName(j));
    checkContentPath(j.get_ref<const std::string&>(), at, what);
    return j.get<std::string>();
}

}  // namespace

// The cache keeps a reference to *content_, so content_ has to be declared before templates_: it
// is then made first and destroyed last.
SceneLibrary::SceneLibrary(std::shared_ptr<const ContentFiles> content)
    : content_(std::move(content)), templates_(std::make_unique<TemplateCache>(*content_)) {
    if (content_->isFile(kBuildList)) readBuildList();
}

struct SceneLibrary::ReadScene {
    std::string scene;
    std::optional<std::string> mapFile;
    std::vector<EntityDesc> roots;
    std::shared_ptr<const tiled::TiledMap> map;  ///< null: the scene has none
    FilesRead files;                             ///< what roots and map were read from
};

// Defined here because destroying the unique_ptr needs the complete TemplateCache, which the
// header only declares.
SceneLibrary::~SceneLibrary() = default;

void SceneLibrary::readBuildList() {
    const Origin top{content_->label(kBuildList), ""};
    const json doc = readJsonFile(*content_, kBuildList);
    if (!doc.is_object()) top.fail("the build list is an object {\"scenes\": [...]}");
    allowOnly(doc, top, {"scenes"});
    const Origin scenes = top.at("scenes");
    const auto it = doc.find("scenes");
    if (it == doc.end() || !it->is_array()) scenes.fail("\"scenes\" is an array of entries");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        // Faults carry the entry's index: a bad map in the second entry is reported at
        // /scenes/1/map.
        const Origin at = scenes.at(i);
        if (!e.is_object() || !e.contains("scene")) {
            at.fail("an entry is {\"scene\": \"scenes/....json\"} with an optional \"map\"");
        }
        allowOnly(e, at, {"scene", "map"});
        BuildEntry entry;
        entry.scene = contentPath(e["scene"], at.at("scene"), "scene");
        if (const auto map = e.find("map"); map != e.end()) {
            entry.map = contentPath(*map, at.at("map"), "map");
        }
        build_.push_back(std::move(entry));
    }
}

const BuildEntry& SceneLibrary::entry(int buildIndex) const {
    assert(buildIndex >= 0 && buildIndex < buildCount() && "ask for an index of the build list");
    return build_[static_cast<std::size_t>(buildIndex)];
}

// Throws in every kind of build, where entry() only asserts. With three scenes listed, index 2
// passes and 3 is refused.
const BuildEntry& SceneLibrary::checkedEntry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= buildCount()) {
        throw LoadError(content_->label(kBuildList) + ": no scene at build index " +
                        std::to_string(buildIndex) + " (the list has " +
                        std::to_string(buildCount()) + ")");
    }
    return entry(buildIndex);
}

void SceneLibrary::build(World& world, int buildIndex) {
    const BuildEntry& e = checkedEntry(buildIndex);
    // Taking checked_ empties it whatever its index, so one check serves at most one build: after
    // check(2), build(1) drops that result and calls read().
    std::shared_ptr<const ReadScene> scene = std::move(checked_);
    if (!scene || checkedIndex_ != buildIndex) scene = read(e.scene, e.map);
    build(world, *scene);
    // Set only once the build has succeeded; after a throw it still holds the previous scene for
    // rebuildLast.
    lastBuilt_ = std::move(scene);
}

bool SceneLibrary::rebuildLast(World& world) {
    if (!lastBuilt_) return false;
    build(world, *lastBuilt_);
    return true;
}

// The pointer reaches into lastBuilt_, so don't keep it past the next build by index.
const FilesRead* SceneLibrary::builtFiles() const {
    return lastBuilt_ ? &lastBuilt_->files : nullptr;
}

void SceneLibrary::check(int buildIndex) {
    const BuildEntry& e = checkedEntry(buildIndex);
    // Dropped before reading, so a failed check leaves null and the next build reads for itself,
    // whatever checkedIndex_ still says.
    checked_.reset();
    checked_ = read(e.scene, e.map);
    checkedIndex_ = buildIndex;
}

std::shared_ptr<const SceneLibrary::ReadScene> SceneLibrary::read(
    std::string_view scene, const std::optional<std::string>& map) {
    // What was read holds no state of a world, so equal bytes would read to equal scenes.
    if (lastRead_ && lastRead_->scene == scene && lastRead_->mapFile == map &&
        lastRead_->files.unchanged(*content_))
        return lastRead_;
    // Cleared first and set again only at the end, so a read that throws leaves no half-read scene
    // to reuse.
    lastRead_.reset();
    auto read = std::make_shared<ReadScene>();
    read->scene = std::string(scene);
    read->mapFile = map;
    read->roots = readScene(scene, read->files);
    checkEntityCount(read->roots, content_->label(scene));
    if (map) {
        read->map = std::make_shared<const tiled::TiledMap>(
            tiled::loadTiledMap(*content_, *map, &read->files));
        // Its images too, so that a watch sees a repainted tile sheet.
        for (const std::string& image : tiled::imagesOf(*read->map))
            if (content_->isFile(image)) read->files.read(*content_, image);
    }
    lastRead_ = read;
    return read;
}

// Counted while the scene is only read, so one too large is refused before the current
// scene goes. Template instances share their descriptions, so the count may pass what the
// file's size suggests; it stops at the limit.
void SceneLibrary::checkEntityCount(const std::vector<EntityDesc>& roots,
                                    const std::string& label) {
    std::int64_t count = 0;
    const auto visit = [&](const auto& self, const std::vector<EntityDesc>& list) -> void {
        for (const EntityDesc& d : list) {
            // Counts each entity before its children, so exactly the limit passes and one more
            // throws. Ten instances of a template with a root and four children count as 50.
            if (++count > limits::kSceneEntities)
                throw LoadError(label + ": the scene holds more than " +
                                std::to_string(limits::kSceneEntities) +
                                " entities (the limit), counting every template instance's own");
            self(self, d.children());
        }
    };
    visit(visit, roots);
}

std::vector<EntityDesc> SceneLibrary::readScene(std::string_view scene, FilesRead& files) {
    const Origin top{content_->label(scene), ""};
    // Passing files records the scene file with its bytes, which read() later compares to decide
    // on reuse.
    const json doc = readJsonFile(*content_, scene, files);
    if (!doc.is_object()) top.fail("a scene file is an object {\"entities\": [...]}");
    allowOnly(doc, top, {"entities"});
    const Origin list = top.at("entities");
    const auto entities = doc.find("entities");
    if (entities == doc.end() || !entities->is_array()) {
        list.fail("\"entities\" is an array of entities");
    }
    EntityReader reader(*templates_);
    std::vector<EntityDesc> roots;
    for (std::size_t i = 0; i < entities->size(); ++i) {
        roots.push_back(reader.entity((*entities)[i], list.at(i)));
    }
    return roots;
}

void SceneLibrary::buildFile(World& world, std::string_view scene,
                             const std::optional<std::string>& map) {
    // The temporary pointer returned by read() keeps the scene alive until the build is over.
    build(world, *read(scene, map));
}

void SceneLibrary::build(World& world, const ReadScene& scene) {
    // Everything was read and checked first: a fault there left the world untouched.
    std::vector<const EntityDesc*> rootPointers;
    // These point into scene.roots, so the caller must hold the scene throughout the build.
    for (const EntityDesc& r : scene.roots) rootPointers.push_back(&r);

    world.beginBuild();
    // Makes any instantiate call during the map's build add to this build instead of beginning a
    // second one.
    building_ = true;
    try {
        createEntities(world, rootPointers, PathRoots::Described);
        if (scene.map) buildTiledMap(world, *this, scene.map);
    } catch (...) {
        building_ = false;
        world.abandonBuild();
        throw;
    }
    // Cleared before endBuild, so an instantiate called while that runs starts a build of its own.
    building_ = false;
    world.endBuild();
}

TemplateRef SceneLibrary::loadTemplate(std::string_view path) {
    const Origin at{templates_->labelOf(path), ""};
    return {std::string(path), templates_->templateAt(path, at)};
}

Entity& SceneLibrary::instantiate(World& world, const Template& tmpl, Vec3 position) {
    // A null JSON value stands for no overrides, so the empty source is never used.
    return instantiate(world, tmpl, position, {}, json(), {});
}

Entity& SceneLibrary::instantiate(World& world, const Template& tmpl, Vec3 position,
                                  std::string name, const json& overrides,
                                  const OverrideSource& source) {
    assert(tmpl.ready && "instantiate a template once it is read");
    // The copy shares components and children with the template until ownParts separates them,
    // which keeps changes to this instance out of the template.
    EntityDesc root = tmpl.root;
    if (!name.empty()) root.name = std::move(name);
    root.position = position;
    if (!overrides.is_null()) {
        // Applied before any entity is made, so a faulty override throws before this instance adds
        // anything to the world.
        EntityReader(*templates_)
            .applyOverrides(root, overrides, Origin{source.file, source.place});
    }
    // Inside a scene build the copy joins it; otherwise it is a build of its own, so
    // its onCreate calls run now, in creation order.
    if (building_) return *createEntities(world, {&root}, PathRoots::LiveScene).front();
    world.beginBuild();
    Entity* made = nullptr;
    try {
        made = createEntities(world, {&root}, PathRoots::LiveScene).front();
    } catch (...) {
        world.abandonBuild();
        throw;
    }
    world.endBuild();
    return *made;
}

}  // namespace engine
