#include "engine/tiled/json_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/world.h"

namespace engine {

using nlohmann::json;

namespace {

std::string escapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const char* typeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3,
// column 7: syntax error ..."; keep what follows the position.
std::string syntaxFault(const json::exception& e) {
    std::string what = e.what();
    auto column = what.find("column ");
    if (column != std::string::npos) {
        auto colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

std::string lineAndColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json parseJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file.string() + ": cannot open the file");
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, json::parse_event_t, json&) {
        if (depth > JsonAt::kMaxDepth) tooDeep = true;
        return true;
    };
    try {
        json doc = json::parse(text, limitDepth);
        if (tooDeep)
            throw LoadError(file.string() + ": top level: nested deeper than " +
                            std::to_string(JsonAt::kMaxDepth) + " levels");
        return doc;
    } catch (const json::parse_error& e) {
        throw LoadError(file.string() + ": " + lineAndColumn(text, e.byte) +
                        ": invalid JSON: " + syntaxFault(e));
    } catch (const json::exception& e) {
        // Numbers out of range (1e400) and the like.
        throw LoadError(file.string() + ": top level: invalid JSON: " + syntaxFault(e));
    }
}

JsonAt::JsonAt(const std::filesystem::path& file, const nlohmann::json& value, std::string pointer)
    : file_(&file), value_(&value), pointer_(std::move(pointer)) {}

void JsonAt::fail(const std::string& fault) const {
    throw LoadError(file_->string() + ": " + place() + ": " + fault);
}

void JsonAt::expectObject() const {
    if (!value_->is_object()) fail(std::string("expected an object, found ") + typeName(*value_));
}

void JsonAt::expectArray() const {
    if (!value_->is_array()) fail(std::string("expected an array, found ") + typeName(*value_));
}

bool JsonAt::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

std::optional<JsonAt> JsonAt::find(std::string_view key) const {
    expectObject();
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    return JsonAt(*file_, *it, pointer_ + "/" + escapePointerToken(key));
}

JsonAt JsonAt::operator[](std::string_view key) const {
    auto member = find(key);
    if (!member) fail("missing key \"" + std::string(key) + "\"");
    return *member;
}

std::size_t JsonAt::size() const {
    expectArray();
    return value_->size();
}

JsonAt JsonAt::operator[](std::size_t index) const {
    expectArray();
    return JsonAt(*file_, value_->at(index), pointer_ + "/" + std::to_string(index));
}

std::int64_t JsonAt::integer(std::int64_t min, std::int64_t max) const {
    std::int64_t v = 0;
    if (value_->is_number_unsigned()) {
        auto u = value_->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max))
            fail("integer " + std::to_string(u) + " is out of range");
        v = static_cast<std::int64_t>(u);
    } else if (value_->is_number_integer()) {
        v = value_->get<std::int64_t>();
    } else if (value_->is_number_float()) {
        double d = value_->get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < -9.2e18 || d > 9.2e18)
            fail("expected an integer, found " + value_->dump());
        v = static_cast<std::int64_t>(d);
    } else {
        fail(std::string("expected an integer, found ") + typeName(*value_));
    }
    if (v < min || v > max)
        fail("integer " + std::to_string(v) + " is out of range " + std::to_string(min) + ".." +
             std::to_string(max));
    return v;
}

double JsonAt::number() const {
    if (!value_->is_number()) fail(std::string("expected a number, found ") + typeName(*value_));
    double d = value_->get<double>();
    if (!std::isfinite(d)) fail("expected a finite number");
    return d;
}

bool JsonAt::boolean() const {
    if (!value_->is_boolean())
        fail(std::string("expected true or false, found ") + typeName(*value_));
    return value_->get<bool>();
}

const std::string& JsonAt::string() const {
    if (!value_->is_string()) fail(std::string("expected text, found ") + typeName(*value_));
    return value_->get_ref<const std::string&>();
}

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
