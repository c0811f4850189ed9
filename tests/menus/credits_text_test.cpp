// The credits' text from the licence files: the makers' line, headings, paragraphs and
// table rows as plain lines that fit the panel, and a licence's full text after them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/credits_text.h"

namespace {

using Lines = std::vector<std::string>;

TEST(CreditsText, TheMakersLineIsTheLicencesCopyrightLine) {
    struct Case {
        const char* license;
        const char* makers;
    };
    const Case cases[] = {
        {"MIT License\n\nCopyright (c) 2026 The Swordbow developers\n\nPermission ...\n",
         "Copyright (c) 2026 The Swordbow developers"},
        {"  Copyright 2020 Someone  \n", "Copyright 2020 Someone"},
        {"No such line\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(credits::makersLine(c.license), c.makers) << c.license;
}

TEST(CreditsText, TheListReadsAsPlainLinesWithinTheWidth) {
    const char* list =
        "# Licences of the `content`\n"
        "\n"
        "Everything here is\n"
        "made by us.\n"
        "\n"
        "| folder | what | made by | licence |\n"
        "|---|:--|---|---|\n"
        "| `art/` | sprites | `tools/art/` | MIT |\n"
        "| `fonts/` | a font | copied | free |\n"
        "Nothing else.\n";
    // At width 24, "Everything here is made" takes 23 characters, so "by" starts the next line,
    // and the 25-letter word is cut after its 24th. The table's header row is not printed: its
    // third and fourth cells become the labels before each later row's cells. The two blank lines
    // after FULL TEXT shrink to one.
    const Lines expected = {
        "Copyright (c) Us",
        "",
        "LICENCES OF THE CONTENT",
        "",
        "Everything here is made",
        "by us.",
        "",
        "art/: sprites",
        "   made by: tools/art/;",
        "   licence: MIT",
        "fonts/: a font",
        "   made by: copied;",
        "   licence: free",
        "",
        "Nothing else.",
        "",
        "FULL TEXT",
        "",
        "line one",
        "averyveryveryverylongwor",
        "d",
    };
    EXPECT_EQ(credits::lines("Copyright (c) Us\n", list,
                             "FULL TEXT\n\n\nline one\naveryveryveryverylongword\n", 24),
              expected);
}

TEST(CreditsText, NoLineIsWiderThanAskedWhateverTheText) {
    const std::string word(100, 'x');
    // A continued table row is indented by three spaces, so with one letter it already takes four
    // columns; that is why width 1 is held to 4, while 5 and 40 are held to themselves.
    for (const std::size_t width : {1u, 5u, 40u}) {
        for (const std::string& line : credits::lines(
                 "Copyright " + word, "| a | b | c |\n|-|-|-|\n| " + word + " | y | z |\n",
                 word + " " + word, width))
            EXPECT_LE(line.size(), std::max<std::size_t>(width, 4)) << width << ": " << line;
    }
}

}  // namespace
