/*
 * Runs splitConsoleLine over a table of texts and checks the words, the content kept and the
 * offset of each word within that content.
 */
#include "app/console/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ConsoleLine, SplitsWordsAndCutsCommentsAtWordStart) {
    const struct {
        const char* text;
        std::vector<std::string> words;
        const char* content;
    } cases[] = {
        {"frames 10", {"frames", "10"}, "frames 10"},
        {"  where\tHero  ", {"where", "Hero"}, "  where\tHero"},
        {"where Enemy#2", {"where", "Enemy#2"}, "where Enemy#2"},
        {"where Hero # the player", {"where", "Hero"}, "where Hero"},
        {"# a whole comment", {}, ""},
        {"frames 1#2", {"frames", "1#2"}, "frames 1#2"},
        {"status\r", {"status"}, "status"},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const ConsoleLine line = splitConsoleLine(c.text);
        EXPECT_EQ(line.words, c.words) << c.text;
        EXPECT_EQ(line.content, c.content) << c.text;
        // Content keeps leading blanks and drops trailing ones, so the words of the second case
        // start at 2 and 8. The assertion stops the loop from indexing past a shorter offsets
        // list.
        ASSERT_EQ(line.offsets.size(), line.words.size());
        for (std::size_t i = 0; i < line.words.size(); ++i)
            EXPECT_EQ(line.content.substr(line.offsets[i], line.words[i].size()), line.words[i]);
    }
}

}  // namespace
}  // namespace app
