// Long arrays of plain whole numbers (a map's tile cells) are read apart from the rest of
// a JSON file. Whatever the text, the document and the place of a fault are those that
// nlohmann finds in it alone.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "engine/load_error.h"
#include "engine/scene/json_text.h"

namespace {

using nlohmann::json;

// "line L column C" of the character nlohmann read last when it gave up on `text`, or ""
// when it parses.
std::string plainFaultPlace(const std::string& text) {
    try {
        const json parsed = json::parse(text);
        return parsed.is_discarded() ? "discarded" : "";
    } catch (const json::parse_error& e) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + " column " + std::to_string(column);
    }
}

// Checks one text: the same document as nlohmann's, or a fault at the same place.
void expectSameAsPlain(const std::string& text) {
    SCOPED_TRACE(text.substr(0, 300));
    const std::string place = plainFaultPlace(text);
    try {
        const json ours = engine::parseJsonText(text, "t.json");
        EXPECT_EQ(place, "") << "nlohmann finds a fault the run reader missed";
        if (place.empty()) {
            EXPECT_EQ(ours, json::parse(text));
        }
    } catch (const engine::LoadError& e) {
        ASSERT_NE(place, "") << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("t.json: " + place + ": invalid JSON: ", 0), 0u)
            << e.what();
    }
}

std::string run(int count, const std::string& separator = ",", std::uint64_t first = 1) {
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? separator : "") + std::to_string(first + static_cast<std::uint64_t>(i));
    return out + "]";
}

TEST(JsonRuns, ReadTheSameDocumentsAsNlohmann) {
    const std::string cases[] = {
        run(16),
        run(15),  // too short to be a run
        "{\"data\": " + run(40) + ", \"other\": " + run(20, " ,\n\t") + "}",
        "[" + run(16) + "," + run(17) + ",[]," + run(3) + "]",
        "{\"a\": " + run(16) + ", \"a\": " + run(18, ",", 7) + "}",  // the later key wins
        "[ \n 0, 1,2 ,3,4,5,6,7,8,9,10,11,12,13,14,15 \r\n]",
        run(16, ",", 9'999'999'999'999'999'980ull),         // 19 digits
        run(16, ",", 18'446'744'073'709'551'600ull),        // 20 digits: left to nlohmann
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,-17]",     // a sign
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1.5]",     // a fraction
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1e3]",     // an exponent
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,\"17\"]",  // text
        "{\"s\": \"" + run(20) + "\", \"t\": [\"]\", " + run(20) + "]}",  // inside strings
        "{\"layers\": [{\"chunks\": [{\"data\": " + run(256) + "}, {\"data\": " + run(256) +
            "}]}, {\"data\": " + run(64, ",\n") + "}]}",
    };
    for (const std::string& text : cases) expectSameAsPlain(text);
}

TEST(JsonRuns, FaultsAroundRunsNameTheirPlace) {
    const std::string many = run(30, ",\n");  // 29 lines
    const std::string cases[] = {
        "{\"a\": " + many + ",\n \"b\": x}",  // after a run
        "{\"a\": " + many + many + "}",       // two values in a row
        "[" + many + ", " + many + ",\n ]",   // a trailing comma
        "{\"a\" " + many + "}",               // a run where a colon belongs
        many + "\n\n  " + many,               // text after the document
        "[" + many + ",\n" + many + ",\n" + many + ", tru]",
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,01]",  // a leading zero
        "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,",     // cut off
        "{\"a\": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16 17]}",
    };
    for (const std::string& text : cases) expectSameAsPlain(text);
}

// Random documents of runs, short arrays, objects and strings, each also damaged at a
// random place by a random character.
TEST(JsonRuns, RandomDocumentsAndDamageGiveWhatNlohmannGives) {
    std::mt19937 random(5);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        switch (depth > 3 ? pick(3) : pick(6)) {
            case 0:
                return run(pick(40), pick(2) ? "," : " ,\n ", random() % 1000);
            case 1:
                return std::to_string(pick(100));
            case 2:
                return "\"[" + std::to_string(pick(9)) + ",2]\"";
            case 3: {
                std::string out = "[";
                for (int i = 0, n = pick(4); i < n; ++i) out += (i ? "," : "") + value(depth + 1);
                return out + "]";
            }
            default: {
                std::string out = "{";
                for (int i = 0, n = pick(4); i < n; ++i)
                    out += (i ? ",\n" : "") + std::string("\"k") + std::to_string(pick(3)) +
                           "\": " + value(depth + 1);
                return out + "}";
            }
        }
    };
    const std::string damage = "[]{},:\"-0 x.e\n";
    for (int i = 0; i < 400; ++i) {
        std::string text = value(0);
        expectSameAsPlain(text);
        text.insert(text.begin() + pick(static_cast<int>(text.size()) + 1),
                    damage[static_cast<std::size_t>(pick(static_cast<int>(damage.size())))]);
        expectSameAsPlain(text);
    }
}

}  // namespace
