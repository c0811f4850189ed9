#pragma once

// Floats to and from text, the same on every platform. The standard's float to_chars and
// from_chars are missing from some C++ libraries the game builds with (the browser's among
// them), so these give their results from the C library's correctly rounded printf and
// strtof: the shortest text that reads back to the same float, in plain or exponent form,
// whichever is shorter (plain on a tie), and reading the grammar from_chars reads (an
// optional '-', digits with an optional point and exponent, inf, infinity, nan).
// The C library reads in the "C" locale, which the game never changes.

#include <charconv>
#include <string>
#include <string_view>

namespace engine {

/// The shortest text that reads back to `value`: "0.1", "1e+10", "-0", "inf", "nan".
std::string floatToText(float value);

/// Reads a float from the start of [first, last) as std::from_chars does: `ptr` is past
/// what was read; `ec` is invalid_argument when no number starts there (value untouched)
/// or result_out_of_range when the number is too large or too small for a float.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

}  // namespace engine
