/*
 * Checks one JSON value against a field's registered kind and range and turns it into a
 * FieldSetting. readField picks the check by kind and hands most of the work to a short-lived
 * ValueReader, which carries the field, its "Class.field" name and the origin for faults. Plain
 * values land in the setting's value, entity and component references in its path, and listeners
 * in its bindings. Entity paths are checked for form only; whether an entity stands there is
 * settled when the scene is built.
 */
#include "engine/scene/field_reader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/scene/json_text.h"

namespace engine {
namespace {

using nlohmann::json;

// Dumping through json gives text that reads back as the same double: 0.1 stays "0.1", where
// std::to_string would print "0.100000".
std::string numberText(double d) {
    json j = d;
    return j.dump();
}

std::optional<std::int32_t> asInt32(const json& v) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The unsigned test must come first, because is_number_integer() is true for unsigned values
    // too. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= std::uint64_t{hi}) return static_cast<std::int32_t>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= lo && i <= hi) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::string rangeText(const FieldInfo& f) {
    return numberText(f.min.value_or(-INFINITY)) + ".." + numberText(f.max.value_or(INFINITY));
}

class ValueReader final {
public:
    // Keeps references to the field and the origin, so both must outlive the reader.
    ValueReader(const ClassInfo& cls, const FieldInfo& field, const Origin& at)
        : field_(field), at_(at), name_(cls.name + "." + field.name) {}

    [[noreturn]] void expected(const char* what, const json& v) const {
        at_.fail(name_ + " expects " + what + ", found " + jsonTypeName(v));
    }

    // Both bounds are inclusive, and a missing one sets no limit. A double holds every 32-bit
    // integer exactly, so integer() and real() can share this check.
    void checkEditorRange(double d) const {
        if ((field_.min && d < *field_.min) || (field_.max && d > *field_.max)) {
            at_.fail(name_ + ": " + numberText(d) + " is outside its range " + rangeText(field_));
        }
    }

    std::int32_t integer(const json& v) const {
        // nlohmann stores an integer literal too large for 64 bits as a float, so
        // 99999999999999999999 arrives here as a whole float and gets the range message; 2.5 goes
        // on to "expects an integer".
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::isfinite(d) && d == std::floor(d)) {
                at_.fail(name_ + ": " + v.dump() + " is out of the 32-bit integer range");
            }
        }
        if (!v.is_number_integer()) expected("an integer", v);
        const auto i = asInt32(v);
        if (!i) at_.fail(name_ + ": " + v.dump() + " is out of the 32-bit integer range");
        checkEditorRange(*i);
        return *i;
    }

    float real(const json& v) const {
        if (!v.is_number()) expected("a number", v);
        const double d = v.get<double>();
        // Tested before the cast, since converting a double beyond the float range is undefined:
        // 1e39 is finite as a double but exceeds FLT_MAX, about 3.4e38.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
            at_.fail(name_ + ": " + v.dump() + " is not a finite 32-bit float");
        }
        checkEditorRange(d);
        return static_cast<float>(d);
    }

    // Vectors: [x, y] or, for three components, [x, y, z] with z = 0 when left out.
    Vec3 vector(const json& v, bool three) const {
        const char* shape = three ? "an array [x, y] or [x, y, z]" : "an array [x, y]";
        if (!v.is_array() || v.size() < 2 || v.size() > (three ? 3u : 2u)) expected(shape, v);
        float xyz[3] = {0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& c = v[i];
            // NAN stands for anything that is not a number, so text, null and oversized numbers
            // share one fault, placed at the element and not at the whole array.
            const double d = c.is_number() ? c.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
                at_.at(i).fail(name_ + " expects finite numbers, found " + c.dump());
            }
            xyz[i] = static_cast<float>(d);
        }
        return {xyz[0], xyz[1], xyz[2]};
    }

    LayerMask layerMask(const json& v) const {
        if (v.is_number_integer()) {
            // Each storage type needs its own comparison, as an unsigned value above the int64_t
            // range would come out negative. 4294967295 passes with all 32 bits set; -1 is
            // refused.
            const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= 0xffffffffu
                                                     : v.get<std::int64_t>() >= 0 &&
                                                           v.get<std::int64_t>() <= 0xffffffff;
            if (!fits) at_.fail(name_ + ": mask " + v.dump() + " is not a 32-bit set of layers");
            return {static_cast<unsigned>(v.get<std::uint64_t>())};
        }
        if (!v.is_array()) expected("an array of layer numbers or an integer bit mask", v);
        LayerMask mask;
        for (std::size_t i = 0; i < v.size(); ++i) {
            const json& layer = v[i];
            // Only 0 to 31 gets through, which keeps the shift below within 32 bits. [0, 3] sets
            // bits 1 and 8, and a repeated layer changes nothing.
            if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 ||
                layer.get<std::int64_t>() > 31) {
                at_.at(i).fail(name_ + ": layers are 0-31, found " + layer.dump());
            }
            mask.bits |= 1u << layer.get<int>();
        }
        return mask;
    }

    // A null gives no path, which createEntities later turns into an empty handle.
    std::optional<std::string> path(const json& v) const {
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) expected("an entity path or null", v);
        checkEntityPath(v.get_ref<const std::string&>(), at_);
        return v.get<std::string>();
    }

    // The template is requested while the field is read, so a missing one is reported at this
    // field. Its ready flag is not consulted, which lets a template name one that is still being
    // read.
    TemplateRef templateRef(const json& v, TemplateSource& templates) const {
        if (v.is_null()) return {};
        if (!v.is_string()) expected("a template path or null", v);
        const std::string& path = v.get_ref<const std::string&>();
        return {path, templates.templateAt(path, at_)};
    }

    std::vector<BindingDesc> bindings(const json& v) const {
        std::vector<BindingDesc> out;
        if (v.is_null()) return out;
        if (!v.is_array()) expected("an array of listeners", v);
        for (std::size_t i = 0; i < v.size(); ++i) out.push_back(binding(v[i], at_.at(i)));
        return out;
    }

private:
    BindingDesc binding(const json& v, const Origin& at) const {
        if (!v.is_object()) {
            at.fail(
                "a listener is an object {\"target\", \"component\", \"method\", \"arg\"}, found " +
                jsonTypeName(v));
        }
        // Refusing unknown keys first means a misspelt "arg" is reported and not silently dropped.
        for (const auto& [key, value] : v.items()) {
            if (key != "target" && key != "component" && key != "method" && key != "arg") {
                at.at(key).fail("unknown key \"" + key + "\" in a listener");
            }
        }
        // Missing, non-text and empty values give the same fault, so the names used below are
        // never empty.
        auto text = [&](const char* key) {
            const auto it = v.find(key);
            if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
                at.at(key).fail(std::string("a listener needs \"") + key + "\" as text");
            }
            return it->get<std::string>();
        };
        BindingDesc b;
        b.origin = at;
        b.target = text("target");
        checkEntityPath(b.target, at.at("target"));
        b.component = text("component");
        b.method = text("method");
        // Class and method are looked up in the registry, so a misspelt name faults without any
        // entity. Whether the target carries the component is checked in createEntities.
        const ClassInfo* cls = Registry::instance().find(b.component);
        if (!cls) at.at("component").fail("unknown component \"" + b.component + "\"");
        const MethodInfo* method = cls->method(b.method);
        if (!method) at.at("method").fail(b.component + " has no method \"" + b.method + "\"");
        if (const auto arg = v.find("arg"); arg != v.end()) {
            if (method->arg == MethodInfo::Arg::None) {
                at.at("arg").fail(b.component + "." + b.method + " takes no argument");
            }
            // true and false become 1 and 0. asInt32 accepts integers only, so 2.0 is refused like
            // 2.5.
            if (arg->is_boolean()) {
                b.argument = arg->get<bool>() ? 1 : 0;
            } else if (const auto i = asInt32(*arg)) {
                b.argument = *i;
            } else {
                at.at("arg").fail("a listener's \"arg\" is a 32-bit integer, found " + arg->dump());
            }
        }
        return b;
    }

    const FieldInfo& field_;
    const Origin& at_;
    std::string name_;
};

}  // namespace

void checkContentPath(std::string_view path, const Origin& at, const char* what) {
    bool ok = !path.empty() && path.find('\\') == std::string_view::npos;
    // Takes one part per round and stops at the first bad one. Empty parts reveal leading, doubled
    // and trailing slashes: "a/" leaves an empty rest, which the next round refuses.
    for (std::string_view rest = path; ok;) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        ok = !part.empty() && part != "." && part != "..";
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    if (!ok) {
        at.fail(std::string(what) + " \"" + std::string(path) +
                "\" must be a relative path inside the content folder, without \"..\"");
    }
}

void checkEntityPath(std::string_view path, const Origin& at) {
    // The size test refuses a lone "/", which names no entity. The relative prefixes include their
    // slash, so ".Gun" is refused just as "Gun" is.
    const bool fromRoots = path.size() > 1 && path[0] == '/';
    const bool fromHere =
        path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    if (!fromRoots && !fromHere) {
        at.fail("entity path \"" + std::string(path) +
                "\" must start with \"/\" (from the scene's roots) or \".\" (from this entity)");
    }
}

FieldSetting readField(const ClassInfo& cls, const FieldInfo& field, const json& value,
                       const Origin& at, TemplateSource& templates) {
    const ValueReader read(cls, field, at);
    // The field is kept by pointer, so its FieldInfo must outlive the setting. The origin goes
    // along so that faults found during building can still name the place in the file.
    FieldSetting s;
    s.field = &field;
    s.origin = at;
    switch (field.kind) {
        case FieldKind::Int:
            s.value = read.integer(value);
            break;
        case FieldKind::Float:
            s.value = read.real(value);
            break;
        case FieldKind::Bool:
            if (!value.is_boolean()) read.expected("true or false", value);
            s.value = value.get<bool>();
            break;
        case FieldKind::String:
            if (!value.is_string()) read.expected("text", value);
            s.value = value.get<std::string>();
            break;
        case FieldKind::Vec2: {
            const Vec3 v = read.vector(value, false);
            s.value = Vec2{v.x, v.y};
            break;
        }
        case FieldKind::Vec3:
            s.value = read.vector(value, true);
            break;
        // Only the path is filled in here; createEntities sets the field itself, after all
        // entities have been created.
        case FieldKind::EntityRef:
        case FieldKind::ComponentRef:
            s.path = read.path(value);
            break;
        case FieldKind::TemplateRef:
            s.value = read.templateRef(value, templates);
            break;
        case FieldKind::LayerMask:
            s.value = read.layerMask(value);
            break;
        case FieldKind::Event:
            s.bindings = read.bindings(value);
            break;
    }
    return s;
}

}  // namespace engine
