#include "game/menus/credits_text.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace credits {
namespace {

// The casts are needed because isspace is undefined for negative char values, which bytes outside
// ASCII can have.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string withoutCodeMarks(std::string_view s) {
    std::string out(s);
    std::erase(out, '`');
    return out;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

/// Greedy by words, every line after `indent`; a word longer than a line is cut.
void wrapInto(std::string_view text, std::size_t width, std::vector<std::string>& out,
              std::string_view indent = "") {
    // At least 1, or the cutting loop below would take nothing off the word and never end.
    const std::size_t room = width > indent.size() ? width - indent.size() : 1;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const auto end = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, end - start);
        at = end;
        // The pending line goes out first to keep the order. At width 10 without indent, a
        // 23-character word gives two full lines, and its last 3 characters start the next line,
        // which later words can join.
        while (word.size() > room) {
            if (!line.empty()) out.push_back(std::exchange(line, {}));
            out.push_back(std::string(indent) + std::string(word.substr(0, room)));
            word.remove_prefix(room);
        }
        if (word.empty()) continue;
        if (line.empty()) {
            // `line` includes the indent from here on, so the fit test below compares with
            // `width`, not `room`.
            line = std::string(indent) + std::string(word);
        } else if (line.size() + 1 + word.size() <= width) {
            line += ' ';
            line += word;
        } else {
            out.push_back(std::exchange(line, std::string(indent) + std::string(word)));
        }
    }
    if (!line.empty()) out.push_back(std::move(line));
}

// The outer bars are dropped first so that they produce no empty cells: "| a | `b` |" gives "a"
// and "b". At least one cell comes back, even for a lone bar, so callers may read cells[0].
std::vector<std::string> cellsOf(std::string_view row) {
    row = trim(row);
    if (row.starts_with('|')) row.remove_prefix(1);
    if (row.ends_with('|')) row.remove_suffix(1);
    std::vector<std::string> cells;
    std::size_t at = 0;
    while (true) {
        const auto bar = row.find('|', at);
        // After the last bar the count runs past the end of the row, and substr clips it.
        cells.push_back(withoutCodeMarks(trim(row.substr(at, bar - at))));
        if (bar == std::string_view::npos) break;
        at = bar + 1;
    }
    return cells;
}

// Recognises the line between a table's headings and its rows, such as "|---|:--|"; one empty cell
// is enough to make it an ordinary row.
bool isRule(const std::vector<std::string>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return !c.empty() && c.find_first_not_of("-: ") == std::string::npos;
    });
}

// Adds a blank line only after a line with text, so calling it twice, or on an empty list, is
// harmless.
void gap(std::vector<std::string>& out) {
    if (!out.empty() && !out.back().empty()) out.emplace_back();
}

// Works line by line with two pieces of state: `paragraph` gathers text until a blank line,
// heading, table or the end, and a non-empty `header` means a table is being read.
void renderList(std::string_view markdown, std::size_t width, std::vector<std::string>& out) {
    std::string paragraph;
    std::vector<std::string> header;
    auto endParagraph = [&] {
        if (paragraph.empty()) return;
        wrapInto(paragraph, width, out);
        gap(out);
        paragraph.clear();
    };
    for (std::string_view raw : splitLines(markdown)) {
        const std::string_view line = trim(raw);
        // Tested before the branches because a heading or text may follow a table directly.
        // Clearing the header lets the next table supply its own.
        if (!line.starts_with('|') && !header.empty()) {
            header.clear();
            gap(out);  // after a table
        }
        if (line.empty()) {
            endParagraph();
        } else if (line.starts_with('#')) {
            endParagraph();
            std::string heading = withoutCodeMarks(trim(line.substr(line.find_first_not_of('#'))));
            for (char& c : heading)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            wrapInto(heading, width, out);
            gap(out);
        } else if (line.starts_with('|')) {
            endParagraph();
            std::vector<std::string> cells = cellsOf(line);
            // Skipped before the header test, so a rule is taken neither for headings nor for
            // data.
            if (isRule(cells)) continue;
            if (header.empty()) {
                header = std::move(cells);
                continue;
            }
            // "folder: what", then the other columns under their headings.
            std::string first = cells[0];
            if (cells.size() > 1) first += ": " + cells[1];
            wrapInto(first, width, out);
            // With headings Folder, What, Author, Licence, the cells a, b, c, d give "a: b" and
            // then an indented "Author: c; Licence: d". A cell beyond the last heading goes in
            // without a name.
            std::string rest;
            for (std::size_t i = 2; i < cells.size(); ++i) {
                if (!rest.empty()) rest += "; ";
                rest += (i < header.size() ? header[i] + ": " : std::string()) + cells[i];
            }
            if (!rest.empty()) wrapInto(rest, width, out, "   ");
        } else {
            if (!paragraph.empty()) paragraph += ' ';
            paragraph += withoutCodeMarks(line);
        }
    }
    // Text that ends without a blank line is still pending here and would be lost.
    endParagraph();
}
}  // namespace

std::string makersLine(std::string_view license) {
    for (std::string_view line : splitLines(license))
        if (trim(line).starts_with("Copyright")) return std::string(trim(line));
    return {};
}

std::vector<std::string> lines(std::string_view license, std::string_view assetLicenses,
                               std::string_view extra, std::size_t width) {
    std::vector<std::string> out;
    if (const std::string makers = makersLine(license); !makers.empty()) {
        wrapInto(makers, width, out);
        out.emplace_back();
    }
    renderList(assetLicenses, width, out);
    // Unlike the list's paragraphs, these lines are not joined: each wraps by itself, and a run of
    // blank lines shrinks to one.
    for (std::string_view line : splitLines(extra)) {
        if (trim(line).empty())
            gap(out);
        else
            wrapInto(trim(line), width, out);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

}  // namespace credits
