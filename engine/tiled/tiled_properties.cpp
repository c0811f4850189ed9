/*
 * Turns a Tiled "properties" array into a flat list of typed Property values and looks them up by
 * name. readProperties settles the type of an entry first, since readValue chooses its check and
 * conversion by it. Class entries take another path: readClassMembers flattens them into dotted
 * names and derives types from the JSON values. On both paths the kind of value stored must agree
 * with the type, because callers such as the tileset reader pick the std::variant alternative by
 * that type.
 */
#include <cstdint>
#include <limits>

#include "engine/tiled/tiled_readers.h"

namespace engine::tiled {

// Returns the first match in list order, so of two properties with the same name the earlier one
// counts. The pointer leads into the caller's list and lasts only while that list is unchanged.
const Property* findProperty(const Properties& properties, std::string_view name) {
    for (const auto& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

namespace {
// Tiled's names of the property types.
struct TypeName {
    const char* name;
    Property::Type type;
};
// Serves both directions, name to type and type to name. "class" has no row, so readProperties
// must handle it before it calls parseType.
constexpr TypeName kTypes[] = {
    {"string", Property::Type::String}, {"int", Property::Type::Int},
    {"float", Property::Type::Float},   {"bool", Property::Type::Bool},
    {"color", Property::Type::Color},   {"file", Property::Type::File},
    {"object", Property::Type::Object},
};
}  // namespace

const char* propertyTypeName(Property::Type type) {
    for (const auto& t : kTypes)
        if (t.type == type) return t.name;
    return "?";
}

namespace detail {

namespace {

Property::Type parseType(const JsonAt& type) {
    const std::string& name = type.string();
    for (const auto& t : kTypes)
        if (name == t.name) return t.type;
    type.fail("unknown property type \"" + name + "\"");
}

// The value must match the declared type; the fault names the property, since the
// JSON pointer alone does not.
void wrongType(const JsonAt& value, const Property& p, const char* expected) {
    value.fail("property \"" + p.name + "\" is declared " + propertyTypeName(p.type) +
               " but its value is not " + expected);
}

// Needs p.name and p.type set beforehand: the type selects the case and both appear in the fault
// text. The JSON kind is tested before conversion so that the fault can name the property.
void readValue(const JsonAt& value, Property& p, const FileScope& scope) {
    const auto& v = value.json();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    switch (p.type) {
        case Property::Type::String:
        case Property::Type::Color:
            if (!v.is_string()) wrongType(value, p, "text");
            p.value = v.get<std::string>();
            break;
        case Property::Type::File: {
            if (!v.is_string()) wrongType(value, p, "text");
            auto text = v.get<std::string>();
            // An empty path stays empty, meaning no file is named, instead of being resolved
            // against the folder.
            p.value = text.empty() ? text : scope.resolve(value);
            break;
        }
        case Property::Type::Int:
        case Property::Type::Object:
            if (!v.is_number()) wrongType(value, p, "an integer");
            // An object id may run from 0 to 2147483647, a plain int over the whole 32-bit signed
            // range.
            p.value = static_cast<std::int32_t>(
                value.integer(p.type == Property::Type::Object ? 0 : kMin, kMax));
            break;
        case Property::Type::Float:
            if (!v.is_number()) wrongType(value, p, "a number");
            p.value = value.number();
            break;
        case Property::Type::Bool:
            if (!v.is_boolean()) wrongType(value, p, "true or false");
            p.value = v.get<bool>();
            break;
    }
}

// A class property's members, each a property of its own named "<name>.<member>" (a
// class "BossGate" with a member "boss" sets BossGate.boss, as an object's property of
// that name would). Tiled's JSON holds members untyped: a whole number reads as int,
// another as float; a member that is a class again goes one level deeper.
void readClassMembers(const JsonAt& value, const std::string& prefix, Properties& out,
                      int depth = 0) {
    value.expectObject();
    // The outermost call has depth 0, so 17 levels are accepted and the next one fails; this
    // bounds the recursion on hostile or broken input.
    if (depth > 16) value.fail("class properties nest too deep");
    for (const auto& [member, v] : value.json().items()) {
        const JsonAt at = value[member];
        Property p;
        p.name = prefix + "." + member;
        if (v.is_object()) {
            // The inner class adds no property of its own, only its members: {"door": {"open":
            // true}} in "BossGate" gives the single name BossGate.door.open.
            readClassMembers(at, p.name, out, depth + 1);
            continue;
        } else if (v.is_string()) {
            // The type stays at Property's default. A file path or colour inside a class is stored
            // as plain text here, so the path is not resolved to a content path.
            p.value = v.get<std::string>();
        } else if (v.is_boolean()) {
            p.type = Property::Type::Bool;
            p.value = v.get<bool>();
        } else if (v.is_number_integer() || v.is_number_unsigned()) {
            p.type = Property::Type::Int;
            p.value =
                static_cast<std::int32_t>(at.integer(std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
        } else {
            // Null and arrays land here too, so at.number() has to decide about them.
            p.type = Property::Type::Float;
            p.value = at.number();
        }
        out.push_back(std::move(p));
    }
}

}  // namespace

Properties readProperties(const JsonAt& owner, const FileScope& scope) {
    Properties out;
    auto list = owner.find("properties");
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonAt entry = (*list)[i];
        entry.expectObject();
        Property p;
        p.name = entry["name"].string();
        // Compares the raw JSON, so a "type" that is not text simply does not match and goes on to
        // parseType.
        if (auto type = entry.find("type"); type && type->json() == "class") {
            readClassMembers(entry["value"], p.name, out);
            continue;
        }
        // Without a "type" the property keeps its default type, and readValue checks the value
        // against that.
        if (auto type = entry.find("type")) p.type = parseType(*type);
        readValue(entry["value"], p, scope);
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace detail
}  // namespace engine::tiled
