/*
 * Keeps the process-wide list of component classes and class-wide fields, finds entries in it by
 * name, and turns field values and kinds into text. Static initialisers made by SB_REGISTER fill
 * the list: addClass hands back an entry that Reflect::build then completes in place, while
 * staticField goes through addStatic. Lookups scan in registration order, so the first of two
 * equal names wins, and an unknown name gives nullptr.
 */
#include "engine/reflect.h"

#include "engine/entity.h"
#include "engine/text/float_chars.h"

namespace engine {

namespace {

std::string entityName(const Entity* e) { return e ? e->name() : std::string("none"); }
}  // namespace

std::string formatValue(const FieldValue& value) {
    // A type added to FieldValue needs its own overload here; otherwise std::visit fails to
    // compile or settles on an implicit conversion.
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return floatToText(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(Vec2 v) const { return floatToText(v.x) + " " + floatToText(v.y); }
        std::string operator()(Vec3 v) const {
            return floatToText(v.x) + " " + floatToText(v.y) + " " + floatToText(v.z);
        }
        std::string operator()(const EntityHandle& h) const { return entityName(h.get()); }
        std::string operator()(const Handle<Component>& h) const {
            // The handle is tested before it is followed, so an empty one prints "none".
            return entityName(h.get() ? &h->entity() : nullptr);
        }
        std::string operator()(const TemplateRef& t) const {
            // Judged by the path, not by tmpl: a reference with a path but no template still
            // prints its path.
            return t.path.empty() ? "none" : t.path;
        }
        std::string operator()(LayerMask m) const { return std::to_string(m.bits); }
        std::string operator()(const EventList& e) const {
            return std::to_string(e.bindings.size()) + " listeners";
        }
    };
    return std::visit(Visitor{}, value);
}

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector3";
        case FieldKind::EntityRef:
            return "entity reference";
        case FieldKind::ComponentRef:
            return "component reference";
        case FieldKind::TemplateRef:
            return "template reference";
        case FieldKind::LayerMask:
            return "layer mask";
        case FieldKind::Event:
            return "event list";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about a kind left out above.
    return "?";
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

Registry& Registry::instance() {
    // Built on the first call, so initialisers in different source files can register in any
    // order.
    static Registry registry;
    return registry;
}

ClassInfo& Registry::addClass(std::string name) {
    auto info = std::make_unique<ClassInfo>();
    info->name = std::move(name);
    // Held by pointer, so the reference returned here stays valid as the vector grows.
    classes_.push_back(std::move(info));
    return *classes_.back();
}

void Registry::addStatic(StaticFieldInfo info) { statics_.push_back(std::move(info)); }

const ClassInfo* Registry::find(std::string_view name) const {
    for (auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

// The result points into the vector itself, so a later addStatic can leave it dangling, unlike one
// from find.
const StaticFieldInfo* Registry::findStatic(std::string_view qualifiedName) const {
    for (auto& s : statics_)
        if (s.name == qualifiedName) return &s;
    return nullptr;
}

}  // namespace engine
