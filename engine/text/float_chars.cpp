#include "engine/text/float_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// The shortest digits that read back to the value, and the decimal exponent of the first.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits parseExponentText(const char* text) {
    Digits d;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    d.exponent = std::atoi(p + 1);
    return d;
}

bool readsBackTo(const Digits& d, float value) {
    const std::string text =
        d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
    return std::strtof(text.c_str(), nullptr) == std::fabs(value);
}

// One more in the last digit: "129" -> "130", "999" -> "100" a power of ten higher.
Digits nextUp(Digits d) {
    int i = static_cast<int>(d.digits.size()) - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
        ++d.digits[i];
    } else {
        d.digits[0] = '1';
        ++d.exponent;
    }
    return d;
}

Digits shortestDigits(float value) {
    char text[32];
    for (int precision = 0; precision < 8; ++precision) {
        // printf rounds correctly, so the nearest text of each length is tried, shortest
        // first. Just above a power of two the gap to the float below is half the gap
        // above, so the nearest may miss on the narrow side while the next one up reads
        // back.
        std::snprintf(text, sizeof text, "%.*e", precision, std::fabs(static_cast<double>(value)));
        const Digits nearest = parseExponentText(text);
        if (readsBackTo(nearest, value)) return nearest;
        if (const Digits up = nextUp(nearest); readsBackTo(up, value)) return up;
    }
    std::snprintf(text, sizeof text, "%.8e", std::fabs(static_cast<double>(value)));
    return parseExponentText(text);  // nine digits always read back
}

std::string exponentForm(const Digits& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    const int e = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (e < 10) text += '0';
    return text + std::to_string(e);
}

std::string plainForm(float value, const Digits& d) {
    const int size = static_cast<int>(d.digits.size());
    if (d.exponent < 0) return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    if (d.exponent + 1 < size)
        return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    // A whole number wider than its digits is written exactly, as printf's %f would.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(std::fabs(value)));
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, in any case.
bool startsWith(const char* p, const char* last, std::string_view word) {
    if (last - p < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (char c : word)
        if (lower(*p++) != c) return false;
    return true;
}

// The end of a decimal number starting at p (p itself when there is none), and whether any
// of its digits is not zero.
const char* decimalEnd(const char* p, const char* last, bool& nonZero) {
    const char* start = p;
    int digits = 0;
    for (; p != last && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && isDigit(*p); ++p, ++digits) nonZero |= *p != '0';
    }
    if (digits == 0) return start;
    if (p != last && lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

// The end of "inf", "infinity", "nan" or "nan(chars)" at p, or p.
const char* specialEnd(const char* p, const char* last) {
    if (startsWith(p, last, "infinity")) return p + 8;
    if (startsWith(p, last, "inf")) return p + 3;
    if (!startsWith(p, last, "nan")) return p;
    const char* q = p + 3;
    if (q == last || *q != '(') return q;
    for (const char* r = q + 1; r != last; ++r) {
        if (*r == ')') return r + 1;
        if (!isDigit(*r) && lower(*r) < 'a' && *r != '_') break;
        if (lower(*r) > 'z') break;
    }
    return q;
}

}  // namespace

std::string floatToText(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    const Digits d = shortestDigits(value);
    const std::string sign = value < 0 ? "-" : "";
    std::string plain = plainForm(value, d);
    std::string exponent = exponentForm(d);
    return sign + (plain.size() <= exponent.size() ? plain : exponent);
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool nonZero = false;
    const char* end = decimalEnd(p, last, nonZero);
    const bool special = end == p;
    if (special) end = specialEnd(p, last);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);  // strtof needs the number alone, ended by a zero
    const float read = std::strtof(text.c_str(), nullptr);
    if (!special && (std::isinf(read) || (nonZero && read == 0.0f)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

}  // namespace engine
