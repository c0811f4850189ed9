#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

/// A whole decimal number in 32-bit range ("-12"); nullopt for anything else.
std::optional<std::int32_t> parseInt32(std::string_view text);
/// A finite decimal float ("0.5", "-2", "1e-3"); nullopt for "nan", "inf", overflow
/// (1e400) or trailing characters.
std::optional<float> parseFiniteFloat(std::string_view text);

}  // namespace app
