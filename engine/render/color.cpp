/*
 * Reads colours from text and packed values, and multiplies them. parseColor takes the hex digits
 * in pairs and gives up at the first bad one; fieldColor wraps it for component fields, so that
 * drawing goes on with a stand-out colour when the text is wrong.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::uint8_t> hexByte(std::string_view two) {
    auto hi = hexDigit(two[0]);
    auto lo = hexDigit(two[1]);
    if (!hi || !lo) return std::nullopt;
    return static_cast<std::uint8_t>(*hi * 16 + *lo);
}

std::uint8_t mul(std::uint8_t a, std::uint8_t b) {
    // Adding 127 rounds to the nearest step instead of down: 200 * 100 gives 20127 / 255 = 78, and
    // 255 leaves the other factor unchanged.
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}
}  // namespace

Color Color::operator*(const Color& o) const {
    return {mul(r, o.r), mul(g, o.g), mul(b, o.b), mul(a, o.a)};
}

Color layerTint(std::uint32_t argb, float opacity) {
    // The clamp keeps the product within 0..255, so the cast cannot wrap: alpha 0x80 at opacity
    // 0.5 becomes 64.
    const auto alpha =
        static_cast<std::uint8_t>(std::lround((argb >> 24) * std::clamp(opacity, 0.0f, 1.0f)));
    return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
            static_cast<std::uint8_t>(argb), alpha};
}

std::optional<Color> parseColor(std::string_view text) {
    // These lengths leave exactly three or four digit pairs, which fit bytes and give hexByte its
    // two characters.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    std::string_view digits = text.substr(1);
    std::uint8_t bytes[4];
    const std::size_t count = digits.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        auto b = hexByte(digits.substr(i * 2, 2));
        if (!b) return std::nullopt;
        bytes[i] = *b;
    }
    if (count == 3) return Color{bytes[0], bytes[1], bytes[2], 255};
    // Alpha comes first in the long form: "#80FF0000" is red 255 with alpha 128.
    return Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

}  // namespace engine

#include <set>
#include <tuple>

#include "engine/entity.h"
#include "engine/log.h"

namespace engine {

Color fieldColor(const std::string& text, const Entity& owner, const char* field) {
    if (auto c = parseColor(text)) return *c;
    static std::set<std::tuple<std::string, std::string, std::string>> reported;
    if (reported.emplace(owner.name(), field, text).second)
        log("render: " + owner.name() + ": " + field + " \"" + text +
            "\" is not a colour (#RRGGBB or #AARRGGBB)");
    return kInvalidColor;
}

}  // namespace engine
