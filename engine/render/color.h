#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An 8-bit RGBA colour.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Color&, const Color&) = default;

    /// Component-wise product (a tint applied over a colour).
    Color operator*(const Color& o) const;
};

/// Colours in scene files and Tiled properties: "#RRGGBB", or "#AARRGGBB" as Tiled
/// writes them. Anything else (missing '#', wrong length, a non-hex digit) is empty.
std::optional<Color> parseColor(std::string_view text);

/// A Tiled layer's tint (0xAARRGGBB) with the layer's opacity (0..1) in its alpha.
Color layerTint(std::uint32_t argb, float opacity);

/// Drawn where a colour field holds text that is not a colour, so the fault shows.
inline constexpr Color kInvalidColor{255, 0, 255, 255};

}  // namespace engine

namespace engine {
class Entity;
/// The colour of a component's colour field; text that is not a colour is reported to
/// the log once (entity, field, text) and draws as kInvalidColor.
Color fieldColor(const std::string& text, const Entity& owner, const char* field);
}  // namespace engine
