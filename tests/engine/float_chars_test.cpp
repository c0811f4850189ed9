/*
 * Holds engine::floatToText and engine::floatFromChars to the results of std::to_chars and
 * std::from_chars. A sweep of bit patterns is written, compared and read back, a table pins down
 * exact texts, and a list of whole, partial and malformed inputs compares the error, the stopping
 * point and the value. Values that were read are compared by their bits, so 0 and -0 count as
 * different.
 */
#include "engine/text/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// to_chars writes no terminating zero, so the string is built from the end pointer. The shortest
// text of a float is far below 64 characters.
std::string standardText(float value) {
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

// Floats spread over every exponent and both signs, with the mantissas where shortest
// digits are hardest to get right: powers of two (the gap below is half the gap above),
// their neighbours, and an even spread of bit patterns between.
std::vector<float> sweep() {
    std::vector<float> values;
    // The counter has 64 bits because a 32-bit one would wrap around and never pass the end. The
    // step gives about 65,550 patterns.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521)
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    // Exponent 0 brings in zero and the subnormals; stopping before 255 leaves out infinity and
    // NaN.
    for (std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint32_t exponent = 0; exponent < 255; ++exponent)
            for (std::uint32_t mantissa : {0u, 1u, 2u, 0x3FFFFFu, 0x400000u, 0x7FFFFEu, 0x7FFFFFu})
                values.push_back(std::bit_cast<float>(sign | exponent << 23 | mantissa));
    return values;
}

TEST(FloatChars, WritesWhatTheStandardWritesAndReadsItBackToTheSameFloat) {
    for (float value : sweep()) {
        // Only a NaN differs from itself.
        if (value != value) continue;  // NaN payloads are not texts the game writes
        const std::string text = engine::floatToText(value);
        ASSERT_EQ(text, standardText(value)) << std::bit_cast<std::uint32_t>(value);
        float back = 0.0f;
        const auto read = engine::floatFromChars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(read.ec, std::errc{}) << text;
        // The reader must use up the whole text, not stop early at a value that happens to match.
        ASSERT_EQ(read.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST(FloatChars, TextsTheConsolePrints) {
    // The shorter of the plain and exponent forms is used, and the plain one on a tie: 0.0001 has
    // six characters against five for 1e-04, while 0.001 and 1e-03 both have five.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {85.0f, "85"},
        {-50.0f, "-50"},
        {1e10f, "1e+10"},
        {1e-4f, "1e-04"},
        {0.001f, "0.001"},
        {1e-5f, "1e-05"},
        {123456.0f, "123456"},
        {16777216.0f, "16777216"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.0f / 3.0f, "0.33333334"},
        {1e38f * 10.0f, "inf"},
        {-1e38f * 10.0f, "-inf"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::floatToText(value), text) << text;
}

TEST(FloatChars, ReadsAsTheStandardReads) {
    // Text, then how much of it the standard reads (its ptr) and its error.
    const char* cases[] = {
        "1.5",   "-0.25", "3e2",   "3E-2",     "1e",      "1e+",   ".5",        "5.",
        "-.5e1", "inf",   "-INF",  "infinity", "infinit", "nan",   "NaN(12ab)", "nan(",
        "+1",    "",      "-",     "x1",       " 1",      "1.2.3", "0x10",      "1e39",
        "-1e39", "1e-50", "0e-50", "000.000",  "12abc",   "1e5x",  "0.1f",
    };
    for (const char* text : cases) {
        const std::string s = text;
        // Both start from a value that no text in the list stands for, so an untouched output can
        // be recognised after a failed read.
        float mine = 7.0f, standard = 7.0f;
        const auto a = engine::floatFromChars(s.data(), s.data() + s.size(), mine);
        const auto b = std::from_chars(s.data(), s.data() + s.size(), standard);
        EXPECT_EQ(a.ec, b.ec) << '"' << s << '"';
        EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << '"' << s << '"';
        // A NaN that was read takes neither branch: its error and stopping point are checked
        // above, its bits are not.
        if (b.ec == std::errc{} && standard == standard) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(mine), std::bit_cast<std::uint32_t>(standard))
                << s;
        } else if (b.ec != std::errc{}) {
            EXPECT_EQ(mine, 7.0f) << s << ": a failed read leaves the value";
        }
    }
}

}  // namespace
