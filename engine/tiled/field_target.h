#pragma once

// Component fields that map properties and object references set, found by name on
// live entities while a map is built.

#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_desc.h"

namespace engine {

class Entity;
class SceneLibrary;

/// A component field of an entity, found by "Child/Path/Class.field" below it.
struct FieldTarget {
    Component* component;
    const FieldInfo* field;
    std::string name;  ///< "Class.field"
};

/// Fails at `at` when the path, the component or the field is not there.
FieldTarget fieldAt(Entity& owner, const std::string& key, const Origin& at);

/// Templates for template fields set by map properties, from the library's cache.
class LibraryTemplates final : public TemplateSource {
public:
    explicit LibraryTemplates(SceneLibrary& library) : library_(library) {}
    std::shared_ptr<const Template> templateAt(std::string_view path, const Origin& at) override;

private:
    SceneLibrary& library_;
};

}  // namespace engine
