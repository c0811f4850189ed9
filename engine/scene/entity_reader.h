#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_desc.h"

namespace engine {

/// Reads entity descriptions and template instances (docs/scene-format.md) into checked
/// EntityDesc trees; every fault throws LoadError naming file, JSON pointer and fault.
class EntityReader final {
public:
    explicit EntityReader(TemplateSource& templates) : templates_(templates) {}

    /// An entity object, or a template instance (an object with "template").
    EntityDesc entity(const nlohmann::json& j, const Origin& at);
    /// Sets component fields of an instance from {"Child/Path/Class.field": value} (the
    /// path may be left out for the root); `at` is the overrides object's place.
    void applyOverrides(EntityDesc& root, const nlohmann::json& overrides, const Origin& at);

private:
    EntityDesc instance(const nlohmann::json& j, const Origin& at);
    void properties(const nlohmann::json& j, const Origin& at, EntityDesc& e);
    ComponentDesc component(const nlohmann::json& j, const Origin& at);

    TemplateSource& templates_;
};

}  // namespace engine
