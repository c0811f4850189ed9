#pragma once

// Reflection: each component class registers, once, its fields and public methods by
// name, so that scene files, templates, Tiled properties, button bindings, delayed
// calls by name and the console can reach them. Class-wide fields register as
// "Class.field".
//
//   class Door final : public engine::Component {
//       SB_COMPONENT(Door)
//   public:
//       void Open();
//   private:
//       float speed = 2.0f;
//   };
//   // door.cpp
//   SB_REGISTER(Door)
//   void Door::describe(engine::Reflect<Door>& r) {
//       r.field("speed", &Door::speed).method("Open", &Door::Open);
//   }

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/component.h"
#include "engine/event_list.h"
#include "engine/math.h"

namespace engine {

struct Template;  // a parsed template file (engine/scene/...)

/// A reference to a template under content/templates, by its path without extension.
struct TemplateRef {
    std::string path;
    std::shared_ptr<const Template> tmpl;
    explicit operator bool() const { return static_cast<bool>(tmpl); }
    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.path == b.path; }
};

enum class FieldKind {
    Int,    ///< 32-bit signed
    Float,  ///< 32-bit, finite
    Bool,
    String,
    Vec2,
    Vec3,
    EntityRef,     ///< Handle<Entity>
    ComponentRef,  ///< Handle<T>, T given by FieldInfo::refType
    TemplateRef,
    LayerMask,
    Event,  ///< EventList (and classes derived from it)
};

using FieldValue = std::variant<std::monostate, std::int32_t, float, bool, std::string, Vec2, Vec3,
                                EntityHandle, Handle<Component>, TemplateRef, LayerMask, EventList>;

/// Console formatting: integers in decimal, floats in shortest round-trip form, bools
/// as true/false, references as the entity's name or "none", text as it stands.
std::string formatValue(const FieldValue& value);
const char* fieldKindName(FieldKind kind);

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string refType;             ///< ComponentRef: the class name required
    std::optional<double> min, max;  ///< editor range for Int/Float
    std::function<FieldValue(const Component&)> get;
    std::function<void(Component&, const FieldValue&)> set;
    /// ComponentRef: the component of the required type on an entity, or nullptr.
    std::function<Component*(Entity&)> findOn;
};

struct MethodInfo {
    enum class Arg { None, Int, Bool };
    std::string name;
    Arg arg = Arg::None;
    /// Calls the method; `argument` is ignored by methods without one.
    std::function<void(Component&, int argument)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    FrameHooks frameHooks;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

struct StaticFieldInfo {
    std::string name;  ///< "Class.field"
    FieldKind kind;
    std::function<FieldValue()> get;
    std::function<void(const FieldValue&)> set;
};

/// All registered classes and class-wide fields, filled by static initialisers.
class Registry {
public:
    static Registry& instance();
    ClassInfo& addClass(std::string name);
    void addStatic(StaticFieldInfo info);
    const ClassInfo* find(std::string_view name) const;
    const StaticFieldInfo* findStatic(std::string_view qualifiedName) const;
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }
    const std::vector<StaticFieldInfo>& statics() const { return statics_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<StaticFieldInfo> statics_;
};

namespace detail {
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {
    using target = T;
};

template <class T>
std::string refTypeName() {
    if constexpr (requires { T::staticClassInfo(); }) {
        return T::staticClassInfo().name;
    } else {
        return T::kRefTypeName;  // abstract bases name themselves
    }
}

template <class M>
constexpr FieldKind kindOf() {
    if constexpr (std::is_same_v<M, std::int32_t>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<M, Vec2>)
        return FieldKind::Vec2;
    else if constexpr (std::is_same_v<M, Vec3>)
        return FieldKind::Vec3;
    else if constexpr (std::is_same_v<M, EntityHandle>)
        return FieldKind::EntityRef;
    else if constexpr (IsHandle<M>::value)
        return FieldKind::ComponentRef;
    else if constexpr (std::is_same_v<M, TemplateRef>)
        return FieldKind::TemplateRef;
    else if constexpr (std::is_same_v<M, LayerMask>)
        return FieldKind::LayerMask;
    else if constexpr (std::is_base_of_v<EventList, M>)
        return FieldKind::Event;
    else
        static_assert(sizeof(M) == 0, "unsupported field type");
}

template <class M>
FieldValue toValue(const M& m) {
    if constexpr (IsHandle<M>::value && !std::is_same_v<M, EntityHandle>) {
        return Handle<Component>(static_cast<Component*>(m.get()));
    } else if constexpr (std::is_base_of_v<EventList, M>) {
        return static_cast<const EventList&>(m);
    } else {
        return m;
    }
}

template <class M>
void fromValue(M& m, const FieldValue& v) {
    if constexpr (IsHandle<M>::value && !std::is_same_v<M, EntityHandle>) {
        auto* c = std::get<Handle<Component>>(v).get();
        m = M(dynamic_cast<typename IsHandle<M>::target*>(c));
    } else if constexpr (std::is_base_of_v<EventList, M>) {
        static_cast<EventList&>(m) = std::get<EventList>(v);
    } else {
        m = std::get<M>(v);
    }
}

template <class M>
FieldInfo makeField(std::string name, std::function<M&(Component&)> access) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = kindOf<M>();
    f.get = [access](const Component& c) { return toValue<M>(access(const_cast<Component&>(c))); };
    f.set = [access](Component& c, const FieldValue& v) { fromValue<M>(access(c), v); };
    if constexpr (IsHandle<M>::value && !std::is_same_v<M, EntityHandle>) {
        using T = typename IsHandle<M>::target;
        f.refType = refTypeName<T>();
        f.findOn = [](Entity& e) -> Component* { return e.get<T>(); };
    }
    return f;
}
}  // namespace detail

/// Registration builder handed to Class::describe.
template <class C>
class Reflect {
public:
    explicit Reflect(ClassInfo& info) : info_(info) {}

    static const ClassInfo& build(const char* name) {
        ClassInfo& info = Registry::instance().addClass(name);
        info.create = [] { return std::unique_ptr<Component>(std::make_unique<C>()); };
        info.isInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        info.frameHooks = C::frameHooks();
        Reflect<C> r(info);
        C::describe(r);
        return info;
    }

    /// A field stored with the scene and reachable from the console.
    template <class M>
    Reflect& field(const char* name, M C::*member) {
        info_.fields.push_back(detail::makeField<M>(
            name, [member](Component& c) -> M& { return static_cast<C&>(c).*member; }));
        return *this;
    }
    /// A numeric field with the editor's range (the scene may store only values inside).
    template <class M>
    Reflect& field(const char* name, M C::*member, double min, double max) {
        field(name, member);
        info_.fields.back().min = min;
        info_.fields.back().max = max;
        return *this;
    }
    /// A field reached through an accessor (arrays of slots, nested records).
    template <class M>
    Reflect& fieldAt(const char* name, std::function<M&(C&)> access) {
        info_.fields.push_back(detail::makeField<M>(
            name, [access](Component& c) -> M& { return access(static_cast<C&>(c)); }));
        return *this;
    }
    /// The same with the editor's range.
    template <class M>
    Reflect& fieldAt(const char* name, std::function<M&(C&)> access, double min, double max) {
        fieldAt(name, std::move(access));
        info_.fields.back().min = min;
        info_.fields.back().max = max;
        return *this;
    }

    Reflect& method(const char* name, void (C::*m)()) {
        info_.methods.push_back(
            {name, MethodInfo::Arg::None, [m](Component& c, int) { (static_cast<C&>(c).*m)(); }});
        return *this;
    }
    Reflect& method(const char* name, void (C::*m)(int)) {
        info_.methods.push_back(
            {name, MethodInfo::Arg::Int, [m](Component& c, int a) { (static_cast<C&>(c).*m)(a); }});
        return *this;
    }
    Reflect& method(const char* name, void (C::*m)(bool)) {
        info_.methods.push_back({name, MethodInfo::Arg::Bool,
                                 [m](Component& c, int a) { (static_cast<C&>(c).*m)(a != 0); }});
        return *this;
    }
    /// Any callable taking the component (and an int when `arg` is Int or Bool).
    Reflect& methodFn(const char* name, MethodInfo::Arg arg, std::function<void(C&, int)> fn) {
        info_.methods.push_back(
            {name, arg, [fn](Component& c, int a) { fn(static_cast<C&>(c), a); }});
        return *this;
    }

    /// A class-wide field, registered as "<Class>.<name>".
    template <class M>
    Reflect& staticField(const char* name, M* storage) {
        StaticFieldInfo s;
        s.name = info_.name + "." + name;
        s.kind = detail::kindOf<M>();
        s.get = [storage] { return detail::toValue<M>(*storage); };
        s.set = [storage](const FieldValue& v) { detail::fromValue<M>(*storage, v); };
        Registry::instance().addStatic(std::move(s));
        return *this;
    }

private:
    ClassInfo& info_;
};

}  // namespace engine

/// Put first in the class body of a concrete component; what follows is private.
#define SB_COMPONENT(Class)                                                             \
public:                                                                                 \
    static const ::engine::ClassInfo& staticClassInfo();                                \
    const ::engine::ClassInfo& classInfo() const override { return staticClassInfo(); } \
    static void describe(::engine::Reflect<Class>& r);                                  \
    static constexpr ::engine::FrameHooks frameHooks() {                                \
        return {::engine::overrides(&Class::onUpdate),                                  \
                ::engine::overrides(&Class::onFixedUpdate)};                            \
    }                                                                                   \
                                                                                        \
private:

/// In the component's .cpp, at namespace scope of the class.
#define SB_REGISTER(Class)                                                                \
    const ::engine::ClassInfo& Class::staticClassInfo() {                                 \
        static const ::engine::ClassInfo& info = ::engine::Reflect<Class>::build(#Class); \
        return info;                                                                      \
    }                                                                                     \
    namespace {                                                                           \
    [[maybe_unused]] const bool sbRegistered##Class = (Class::staticClassInfo(), true);   \
    }
