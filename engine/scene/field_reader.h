#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/scene_desc.h"

namespace engine {

/// Where readers get templates from (the library's cache).
class TemplateSource {
public:
    virtual ~TemplateSource() = default;
    /// The template at `path` ("enemies/zombie"), read when first asked. A template still
    /// being read comes back with ready == false. Faults at `at` when there is none.
    virtual std::shared_ptr<const Template> templateAt(std::string_view path, const Origin& at) = 0;
};

/// Checks one field value of a scene or template file against its registered kind and
/// range; throws LoadError at `at`. References keep their path (see FieldSetting).
FieldSetting readField(const ClassInfo& cls, const FieldInfo& field, const nlohmann::json& value,
                       const Origin& at, TemplateSource& templates);

/// Checks a path inside the content folder ("scenes/level01.json", "enemies/zombie"):
/// relative, no empty, "." or ".." parts, '/' as separator.
void checkContentPath(std::string_view path, const Origin& at, const char* what);

/// Checks the form of an entity path ("/Root/Child", ".", "./Child", "../Sibling").
void checkEntityPath(std::string_view path, const Origin& at);

}  // namespace engine
