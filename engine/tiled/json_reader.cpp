/*
 * Reads typed values out of a parsed JSON tree and turns a mismatch into a LoadError naming the
 * file and the place. A JsonAt is a light cursor: it points at a path and a value it does not own,
 * so both must outlive it, and it carries the JSON pointer that led there. Stepping down returns a
 * new cursor with a longer pointer, so a fault deep in the tree can still say where it is.
 */
#include "engine/tiled/json_reader.h"

#include <cmath>

#include "engine/scene/json_text.h"
#include "engine/tiled/map_document.h"
#include "engine/world.h"

namespace engine {

using nlohmann::json;

JsonAt::JsonAt(const std::filesystem::path& file, const nlohmann::json& value, std::string pointer)
    : file_(&file), value_(&value), pointer_(std::move(pointer)) {}

JsonAt::JsonAt(const std::filesystem::path& file, const nlohmann::json& value,
               const tiled::SourcePlaces* places, std::string pointer)
    : file_(&file), value_(&value), places_(places), pointer_(std::move(pointer)) {}

std::string JsonAt::place() const {
    if (places_) return places_->describe(pointer_);
    return pointer_.empty() ? std::string("top level") : pointer_;
}

void JsonAt::fail(const std::string& fault) const {
    throw LoadError(file_->string() + ": " + place() + ": " + fault);
}

void JsonAt::expectObject() const {
    if (!value_->is_object())
        fail(std::string("expected an object, found ") + jsonTypeName(*value_));
}

void JsonAt::expectArray() const {
    if (!value_->is_array()) fail(std::string("expected an array, found ") + jsonTypeName(*value_));
}

// Unlike find, this answers false on a value that is no object instead of failing.
bool JsonAt::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

std::optional<JsonAt> JsonAt::find(std::string_view key) const {
    expectObject();
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return JsonAt(*file_, *it, places_, pointer_ + "/" + jsonPointerToken(key));
}

JsonAt JsonAt::operator[](std::string_view key) const {
    auto member = find(key);
    // fail always throws, so the dereference below is reached only with a member.
    if (!member) fail("missing key \"" + std::string(key) + "\"");
    return *member;
}

std::size_t JsonAt::size() const {
    expectArray();
    return value_->size();
}

JsonAt JsonAt::operator[](std::size_t index) const {
    expectArray();
    // The index must be below size(). From "/a", index 2 gives the pointer "/a/2".
    return JsonAt(*file_, value_->at(index), places_, pointer_ + "/" + std::to_string(index));
}

std::int64_t JsonAt::integer(std::int64_t min, std::int64_t max) const {
    std::int64_t v = 0;
    if (value_->is_number_unsigned()) {
        auto u = value_->get<std::uint64_t>();
        // Compared before the cast: 9223372036854775808 would otherwise turn into a negative
        // number.
        if (u > static_cast<std::uint64_t>(max))
            fail("integer " + std::to_string(u) + " is out of range");
        v = static_cast<std::int64_t>(u);
    } else if (value_->is_number_integer()) {
        v = value_->get<std::int64_t>();
    } else if (value_->is_number_float()) {
        double d = value_->get<double>();
        // Whole floats count as integers: 3.0 and 1e3 pass, 3.5 fails. The 9.2e18 bound stays
        // below 2^63, so the cast cannot overflow.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18)
            fail("expected an integer, found " + value_->dump());
        v = static_cast<std::int64_t>(d);
    } else {
        fail(std::string("expected an integer, found ") + jsonTypeName(*value_));
    }
    if (v < min || v > max)
        fail("integer " + std::to_string(v) + " is out of range " + std::to_string(min) + ".." +
             std::to_string(max));
    return v;
}

double JsonAt::number() const {
    if (!value_->is_number())
        fail(std::string("expected a number, found ") + jsonTypeName(*value_));
    double d = value_->get<double>();
    if (!std::isfinite(d)) fail("expected a finite number");
    return d;
}

bool JsonAt::boolean() const {
    if (!value_->is_boolean())
        fail(std::string("expected true or false, found ") + jsonTypeName(*value_));
    return value_->get<bool>();
}

// The reference points into the JSON tree and lives only as long as that value does.
const std::string& JsonAt::string() const {
    if (!value_->is_string()) fail(std::string("expected text, found ") + jsonTypeName(*value_));
    return value_->get_ref<const std::string&>();
}

// The fallback serves only an absent key and is not held to the range: with fallback -1 and range
// 0..10, a missing key gives -1, but a written -1 fails.
std::int64_t JsonAt::integerOr(std::string_view key, std::int64_t fallback, std::int64_t min,
                               std::int64_t max) const {
    auto member = find(key);
    return member ? member->integer(min, max) : fallback;
}

double JsonAt::numberOr(std::string_view key, double fallback) const {
    auto member = find(key);
    return member ? member->number() : fallback;
}

bool JsonAt::booleanOr(std::string_view key, bool fallback) const {
    auto member = find(key);
    return member ? member->boolean() : fallback;
}

std::string JsonAt::stringOr(std::string_view key, std::string fallback) const {
    auto member = find(key);
    return member ? member->string() : fallback;
}

}  // namespace engine
