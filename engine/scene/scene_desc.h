#pragma once

// The checked, in-memory form of scene and template files. Reading a file produces
// these descriptions and catches every fault; creating entities from them afterwards
// cannot fail on content (only references to components are confirmed on the built
// entities, before any onCreate runs).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/reflect.h"

namespace engine {

/// Where a value was written: a file and a JSON pointer into it (or "line N column M").
/// Descriptions keep one for every value and copy them with each template instance, so
/// the pointer is a shared chain of steps, spelled out only when a fault names it.
class Origin {
public:
    Origin() = default;
    Origin(std::string file, std::string place);

    /// The same file, one level deeper ("/entities" + "3" -> "/entities/3").
    Origin at(std::string_view key) const;
    Origin at(std::size_t index) const;
    const std::string& file() const;
    std::string place() const;
    /// Throws LoadError "<file>: <place>: <fault>".
    [[noreturn]] void fail(const std::string& fault) const;

private:
    struct Step;
    explicit Origin(std::shared_ptr<const Step> step) : step_(std::move(step)) {}

    std::shared_ptr<const Step> step_;
};

/// One listener of an event field, its target still a path.
struct BindingDesc {
    std::string target;  ///< entity path (see docs/scene-format.md)
    std::string component;
    std::string method;
    std::optional<int> argument;
    Origin origin;
};

/// One field value of a component. Plain values are ready; references keep their path
/// until the entities exist.
struct FieldSetting {
    const FieldInfo* field = nullptr;
    FieldValue value;                   ///< all kinds but references and events
    std::optional<std::string> path;    ///< EntityRef/ComponentRef; nullopt: none
    std::vector<BindingDesc> bindings;  ///< Event
    Origin origin;
};

struct ComponentDesc {
    const ClassInfo* cls = nullptr;
    std::vector<FieldSetting> fields;
    Origin origin;

    /// Sets (or replaces) the value of a field.
    void set(FieldSetting setting);
};

struct EntityParts;

struct EntityDesc {
    std::string name = "Entity";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Origin origin;

    const std::vector<ComponentDesc>& components() const;
    const std::vector<EntityDesc>& children() const;
    /// The components and children to change: a copy of a template's keeps sharing them
    /// with the template (and every other copy) until it is changed.
    EntityParts& ownParts();

private:
    std::shared_ptr<const EntityParts> parts_;
};

struct EntityParts {
    std::vector<ComponentDesc> components;
    std::vector<EntityDesc> children;
};

/// A parsed template file (content/templates/<path>.json): one root entity.
struct Template {
    std::string path;  ///< "enemies/zombie"
    EntityDesc root;
    /// False while the file is being read (a template that includes itself is a cycle).
    bool ready = false;
};

}  // namespace engine
