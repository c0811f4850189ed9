/*
 * Reads a whole text as one number. Both functions drop one leading plus, let the parser stop
 * where it likes, and accept the value only if it stopped at the very end, so "12a" gives nullopt.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>

#include "engine/text/float_chars.h"

namespace app {

namespace {
// from_chars takes no leading '+'; accept it, as people type it.
std::string_view withoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" and a lone "+" keep their plus, and "++5" still has one left, so the
    // parser refuses them.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}
}  // namespace

std::optional<std::int32_t> parseInt32(std::string_view text) {
    text = withoutPlus(text);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> parseFiniteFloat(std::string_view text) {
    text = withoutPlus(text);
    float value = 0.0f;
    auto [end, ec] = engine::floatFromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace app
