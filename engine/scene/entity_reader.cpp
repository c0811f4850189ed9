/*
 * Reads entities from parsed JSON into EntityDesc trees, checking strictly on the way: an unknown
 * key, class or field, or a value of the wrong kind, is reported through the Origin of the place
 * where it stands. entity() handles an entity written out in full and calls itself for children,
 * or hands over to instance() when a template is named. instance() starts from the template's
 * root, then applies the instance's own properties, then its overrides. Component fields and
 * overrides both get their values through readField().
 */
#include "engine/scene/entity_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/scene/json_text.h"

namespace engine {
namespace {

using nlohmann::json;

// The code after a failed check, here and below, counts on fail() not returning: component(), for
// one, goes on to use the class pointer it has just tested.
void expectObject(const json& j, const Origin& at, const char* what) {
    if (!j.is_object()) at.fail(std::string("expected ") + what + ", found " + jsonTypeName(j));
}

// Catches misspelled keys, which would otherwise be silently ignored. Expects an object, so
// callers check that first.
void allowOnly(const json& j, const Origin& at, std::initializer_list<std::string_view> keys,
               const char* what) {
    for (const auto& [key, value] : j.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            at.at(key).fail("unknown key \"" + key + "\" in " + what);
        }
    }
}

// The result refers into j, so it is valid no longer than the JSON value is.
const std::string& text(const json& j, const Origin& at, const char* what) {
    if (!j.is_string()) at.fail(std::string(what) + " is text, found " + jsonTypeName(j));
    return j.get_ref<const std::string&>();
}

// defaultZ stands in for a missing third number: the scale [2, 3] reads as (2, 3, 1), as
// properties() passes 1 for it.
Vec3 vector(const json& j, const Origin& at, const char* what, float defaultZ) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        at.fail(std::string(what) + " is [x, y] or [x, y, z], found " + jsonTypeName(j));
    }
    float xyz[3] = {0.0f, 0.0f, defaultZ};
    for (std::size_t i = 0; i < j.size(); ++i) {
        // A value that is not a number becomes NAN, so one test rejects both. The range is checked
        // before narrowing, because 1e39 is a finite double but too large for a float.
        const double d = j[i].is_number() ? j[i].get<double>() : NAN;
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
            at.at(i).fail(std::string(what) + " holds finite numbers, found " + j[i].dump());
        }
        xyz[i] = static_cast<float>(d);
    }
    return {xyz[0], xyz[1], xyz[2]};
}

// The entity at a '/'-separated path of child names under `root` ("" is the root).
EntityDesc* descendant(EntityDesc& root, std::string_view path) {
    EntityDesc* at = &root;
    // Takes one name per round: "Body/Arm" looks for Body under the root, then Arm under Body. A
    // name not found sets the pointer to null and ends the loop. Among children of the same name
    // the first one wins.
    while (!path.empty() && at) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        auto& children = at->ownParts().children;
        auto it = std::find_if(children.begin(), children.end(),
                               [&](const EntityDesc& c) { return c.name == part; });
        at = it == children.end() ? nullptr : &*it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

}  // namespace

EntityDesc EntityReader::entity(const json& j, const Origin& at) {
    expectObject(j, at, "an entity object");
    // Has to come before the key check, since an instance allows other keys: it takes overrides,
    // but no components or children of its own.
    if (j.contains("template")) return instance(j, at);
    allowOnly(j, at,
              {"name", "tag", "layer", "active", "position", "scale", "components", "children"},
              "an entity");
    EntityDesc e;
    e.origin = at;
    properties(j, at, e);
    if (const auto it = j.find("components"); it != j.end()) {
        const Origin list = at.at("components");
        if (!it->is_array()) list.fail("components is an array, found " + jsonTypeName(*it));
        for (std::size_t i = 0; i < it->size(); ++i) {
            e.ownParts().components.push_back(component((*it)[i], list.at(i)));
        }
    }
    if (const auto it = j.find("children"); it != j.end()) {
        const Origin list = at.at("children");
        if (!it->is_array()) list.fail("children is an array, found " + jsonTypeName(*it));
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Children go through entity() again, so a child may itself be a template instance.
            e.ownParts().children.push_back(entity((*it)[i], list.at(i)));
        }
    }
    return e;
}

// Relies on entity() having checked that j is an object with a "template" key. Order matters:
// later steps replace what the template set, so a template with layer 3 and an instance with layer
// 5 gives layer 5, while a name the instance leaves out stays the template's.
EntityDesc EntityReader::instance(const json& j, const Origin& at) {
    allowOnly(j, at,
              {"template", "name", "tag", "layer", "active", "position", "scale", "overrides"},
              "a template instance");
    const Origin where = at.at("template");
    const std::string& path = text(j["template"], where, "template");
    const auto tmpl = templates_.templateAt(path, where);
    // A template that is not ready is still being read, so asking for it here means it contains
    // itself. Its root must not be used yet.
    if (!tmpl->ready) where.fail("template \"" + path + "\" includes itself");
    EntityDesc e = tmpl->root;
    // From here on the entity's origin is the place of the instance, not of the template.
    e.origin = at;
    properties(j, at, e);
    if (const auto it = j.find("overrides"); it != j.end()) {
        applyOverrides(e, *it, at.at("overrides"));
    }
    return e;
}

// Writes just the keys that are present, so it serves both a new entity and one already filled
// from a template.
void EntityReader::properties(const json& j, const Origin& at, EntityDesc& e) {
    if (const auto it = j.find("name"); it != j.end()) e.name = text(*it, at.at("name"), "name");
    if (const auto it = j.find("tag"); it != j.end()) e.tag = text(*it, at.at("tag"), "tag");
    if (const auto it = j.find("layer"); it != j.end()) {
        // The range is tested on 64 bits before narrowing to int; 4294967301 could otherwise pass
        // as 5. A number written 3.0 is refused, as it is not an integer in JSON's parsed form.
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
            it->get<std::int64_t>() > 31) {
            at.at("layer").fail("layer is an integer 0-31, found " + it->dump());
        }
        e.layer = it->get<int>();
    }
    if (const auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) at.at("active").fail("active is true or false, found " + it->dump());
        e.active = it->get<bool>();
    }
    if (const auto it = j.find("position"); it != j.end()) {
        // The vector is replaced as a whole: an instance giving [x, y] sets z to 0, whatever z its
        // template had.
        e.position = vector(*it, at.at("position"), "position", 0.0f);
    }
    if (const auto it = j.find("scale"); it != j.end()) {
        e.scale = vector(*it, at.at("scale"), "scale", 1.0f);
    }
}

ComponentDesc EntityReader::component(const json& j, const Origin& at) {
    expectObject(j, at, "a component object {\"type\": \"Class\", ...}");
    const auto type = j.find("type");
    if (type == j.end()) at.fail("a component needs \"type\"");
    const std::string& name = text(*type, at.at("type"), "type");
    // The class comes first because it decides which other keys are valid fields.
    const ClassInfo* cls = Registry::instance().find(name);
    if (!cls) at.at("type").fail("unknown component \"" + name + "\"");
    ComponentDesc c;
    c.cls = cls;
    c.origin = at;
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const Origin where = at.at(key);
        const FieldInfo* field = cls->field(key);
        if (!field) where.fail(name + " has no field \"" + key + "\"");
        c.set(readField(*cls, *field, value, where, templates_));
    }
    return c;
}

// Applies values to components that already exist in the tree under root; it adds neither entities
// nor components.
void EntityReader::applyOverrides(EntityDesc& root, const json& overrides, const Origin& at) {
    if (overrides.is_null()) return;
    expectObject(overrides, at, "an object of overrides {\"Child/Class.field\": value}");
    for (const auto& [key, value] : overrides.items()) {
        const Origin where = at.at(key);
        // The last slash ends the entity path, and the dot is sought after it, so child names may
        // contain dots. "Body/Arm/Sprite.color" splits into "Body/Arm", "Sprite" and "color";
        // without a slash the path is empty and means root itself.
        const auto slash = key.rfind('/');
        const std::string entityPath = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
        const auto dot = member.find('.');
        // Refuses a name with no dot, with nothing before it (".color") or nothing after it
        // ("Sprite.").
        if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
            where.fail("an override is named \"Class.field\" or \"Child/Path/Class.field\"");
        }
        const std::string className = member.substr(0, dot);
        const std::string fieldName = member.substr(dot + 1);
        EntityDesc* target = descendant(root, entityPath);
        if (!target) where.fail("\"" + root.name + "\" has no child at \"" + entityPath + "\"");
        auto& components = target->ownParts().components;
        // With several components of one class on the entity, the first is the one changed.
        auto comp = std::find_if(components.begin(), components.end(),
                                 [&](const ComponentDesc& c) { return c.cls->name == className; });
        if (comp == components.end()) {
            // Tells a class name that does not exist from a known class this entity lacks, so the
            // message points at the right mistake.
            if (!Registry::instance().find(className)) {
                where.fail("unknown component \"" + className + "\"");
            }
            where.fail("\"" + target->name + "\" has no " + className + " component");
        }
        const FieldInfo* field = comp->cls->field(fieldName);
        if (!field) where.fail(className + " has no field \"" + fieldName + "\"");
        comp->set(readField(*comp->cls, *field, value, where, templates_));
    }
}

}  // namespace engine
