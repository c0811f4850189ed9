#include "engine/scene/json_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/content/content_files.h"
#include "engine/content/files_read.h"
#include "engine/load_error.h"

namespace engine {
namespace {

using nlohmann::json;

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPosition positionOf(std::string_view text, std::size_t offset) {
    TextPosition p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

[[noreturn]] void failAt(const std::string& label, std::string_view text, std::size_t offset,
                         const std::string& fault) {
    const TextPosition p = positionOf(text, offset);
    throw LoadError(label + ": line " + std::to_string(p.line) + " column " +
                    std::to_string(p.column) + ": " + fault);
}

// A number without an exponent needs 309 digits before its point to overflow a double.
constexpr std::size_t kShortestOverflow = 300;

// What each byte means to the pre-check, looked up once per byte: most of a map's text
// is digits and commas.
enum CharRole : std::uint8_t {
    kNumberStart = 1,  // '-' and digits
    kNumberPart = 2,   // what a number token may hold
    kExponent = 4,
    kOpen = 8,
    kClose = 16,
    kQuote = 32,
};

constexpr std::array<std::uint8_t, 256> kRoles = [] {
    std::array<std::uint8_t, 256> roles{};
    for (char c = '0'; c <= '9'; ++c)
        roles[static_cast<unsigned char>(c)] = kNumberStart | kNumberPart;
    roles['-'] = kNumberStart | kNumberPart;
    roles['+'] = roles['.'] = kNumberPart;
    roles['e'] = roles['E'] = kNumberPart | kExponent;
    roles['['] = roles['{'] = kOpen;
    roles[']'] = roles['}'] = kClose;
    roles['"'] = kQuote;
    return roles;
}();

std::uint8_t roleOf(char c) { return kRoles[static_cast<unsigned char>(c)]; }

// Walks the text once outside strings: refuses nesting past the cap and numbers that
// overflow a double, where nlohmann would only say "number overflow" without a place.
void prescan(std::string_view text, const std::string& label) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t role = roleOf(text[i]);
        if (role == 0) continue;
        if (role & kQuote) {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (role & kOpen) {
            if (++depth > kMaxJsonDepth) {
                failAt(label, text, i,
                       "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if (role & kClose) {
            --depth;
        } else if (role & kNumberStart) {
            std::size_t end = i;
            std::uint8_t seen = 0;
            for (std::uint8_t r; end < text.size() && ((r = roleOf(text[end])) & kNumberPart);
                 ++end)
                seen |= r;
            // Only a number with an exponent or hundreds of digits can overflow; the
            // others (nearly every number of a map) are not copied and converted.
            if ((seen & kExponent) || end - i >= kShortestOverflow) {
                const std::string token(text.substr(i, end - i));
                if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                    failAt(label, text, i, "number " + token + " is out of range");
                }
            }
            i = end - 1;
        }
    }
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 7:
// syntax error ..."; the position is ours, keep what follows it.
std::string syntaxFault(const json::exception& e) {
    const std::string what = e.what();
    const auto column = what.find("column ");
    if (column != std::string::npos) {
        const auto colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

json parseJsonText(std::string_view text, const std::string& label) {
    prescan(text, label);
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points at the last character read.
        failAt(label, text, e.byte == 0 ? 0 : e.byte - 1, "invalid JSON: " + syntaxFault(e));
    } catch (const json::exception& e) {
        throw LoadError(label + ": line 1 column 1: invalid JSON: " + syntaxFault(e));
    }
}

json readJsonFile(const ContentFiles& content, std::string_view path) {
    return parseJsonText(content.read(path), content.label(path));
}

json readJsonFile(const ContentFiles& content, std::string_view path, FilesRead& files) {
    return parseJsonText(files.read(content, path), content.label(path));
}

std::string jsonPointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonTypeName(const json& value) {
    switch (value.type()) {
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

}  // namespace engine
