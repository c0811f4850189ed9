#include "engine/scene/json_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/content/content_files.h"
#include "engine/content/files_read.h"
#include "engine/load_error.h"

namespace engine {
namespace {

using nlohmann::json;

struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPosition positionOf(std::string_view text, std::size_t offset) {
    TextPosition p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

[[noreturn]] void failAt(const std::string& label, std::string_view text, std::size_t offset,
                         const std::string& fault) {
    const TextPosition p = positionOf(text, offset);
    throw LoadError(label + ": line " + std::to_string(p.line) + " column " +
                    std::to_string(p.column) + ": " + fault);
}

// A number without an exponent needs 309 digits before its point to overflow a double.
constexpr std::size_t kShortestOverflow = 300;

// What each byte means to the pre-check, looked up once per byte: most of a map's text
// is digits and commas.
enum CharRole : std::uint8_t {
    kNumberStart = 1,  // '-' and digits
    kNumberPart = 2,   // what a number token may hold
    kExponent = 4,
    kOpen = 8,
    kClose = 16,
    kQuote = 32,
};

constexpr std::array<std::uint8_t, 256> kRoles = [] {
    std::array<std::uint8_t, 256> roles{};
    for (char c = '0'; c <= '9'; ++c)
        roles[static_cast<unsigned char>(c)] = kNumberStart | kNumberPart;
    roles['-'] = kNumberStart | kNumberPart;
    roles['+'] = roles['.'] = kNumberPart;
    roles['e'] = roles['E'] = kNumberPart | kExponent;
    roles['['] = roles['{'] = kOpen;
    roles[']'] = roles['}'] = kClose;
    roles['"'] = kQuote;
    return roles;
}();

std::uint8_t roleOf(char c) { return kRoles[static_cast<unsigned char>(c)]; }

// An array of nothing but plain whole numbers (a map's tile cells, thousands of them),
// read here rather than by nlohmann's lexer, which spends most of a map's parse on them.
struct NumberRun {
    std::size_t open = 0, close = 0;  ///< offsets of its '[' and ']'
    std::vector<std::uint64_t> values;
};

// Shorter arrays are left to nlohmann: only long runs are worth the trouble.
constexpr std::size_t kShortestRun = 16;
// Up to 19 digits always fit an unsigned 64-bit integer, as nlohmann would store them.
constexpr std::size_t kMostRunDigits = 19;

bool jsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Reads the array opening at `open` as a run: numbers without sign, fraction, exponent
// or leading zero, separated by commas. Anything else (or too few) leaves it to nlohmann,
// so what it would make of the text, and any fault it would find, stays its own.
bool readRun(std::string_view text, std::size_t open, NumberRun& run) {
    run.values.clear();
    std::size_t i = open + 1;
    auto skipSpace = [&] {
        while (i < text.size() && jsonSpace(text[i])) ++i;
    };
    skipSpace();
    while (true) {
        const std::size_t first = i;
        std::uint64_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - first < kMostRunDigits)
            value = value * 10 + static_cast<std::uint64_t>(text[i++] - '0');
        const std::size_t digits = i - first;
        if (digits == 0 || (digits > 1 && text[first] == '0')) return false;
        run.values.push_back(value);
        skipSpace();
        if (i >= text.size()) return false;
        if (text[i] == ']') break;
        if (text[i] != ',') return false;
        ++i;
        skipSpace();
    }
    if (run.values.size() < kShortestRun) return false;
    run.open = open;
    run.close = i;
    return true;
}

// Walks the text once outside strings: refuses nesting past the cap and numbers that
// overflow a double, where nlohmann would only say "number overflow" without a place.
// Long arrays of plain whole numbers are read on the way and listed in `runs`.
void prescan(std::string_view text, const std::string& label, std::vector<NumberRun>& runs) {
    int depth = 0;
    NumberRun run;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t role = roleOf(text[i]);
        if (role == 0) continue;
        if (role & kQuote) {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (role & kOpen) {
            if (++depth > kMaxJsonDepth) {
                failAt(label, text, i,
                       "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            }
            if (text[i] == '[' && readRun(text, i, run)) {
                i = run.close;
                --depth;
                runs.push_back(std::move(run));
                run = NumberRun{};
            }
        } else if (role & kClose) {
            --depth;
        } else if (role & kNumberStart) {
            std::size_t end = i;
            std::uint8_t seen = 0;
            for (std::uint8_t r; end < text.size() && ((r = roleOf(text[end])) & kNumberPart);
                 ++end)
                seen |= r;
            // Only a number with an exponent or hundreds of digits can overflow; the
            // others (nearly every number of a map) are not copied and converted.
            if ((seen & kExponent) || end - i >= kShortestOverflow) {
                const std::string token(text.substr(i, end - i));
                if (!std::isfinite(std::strtod(token.c_str(), nullptr))) {
                    failAt(label, text, i, "number " + token + " is out of range");
                }
            }
            i = end - 1;
        }
    }
}

// nlohmann says "[json.exception.parse_error.101] parse error at line 3, column 7:
// syntax error ..."; the position is ours, keep what follows it.
std::string syntaxFault(const json::exception& e) {
    const std::string what = e.what();
    const auto column = what.find("column ");
    if (column != std::string::npos) {
        const auto colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    const auto bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// The text as nlohmann's lexer reads it: each run's inside is jumped over, so that it
// reads "[]" there, and the DOM builder is told which run that empty array stands for.
struct RunSkips {
    RunSkips(const std::vector<NumberRun>& allRuns, const char* text) : runs(&allRuns), base(text) {
        aim();
    }

    const std::vector<NumberRun>* runs;
    const char* base;                 ///< the text's first character
    std::size_t next = 0;             ///< the next run to jump over
    const char* jumpAt = nullptr;     ///< just after that run's '['
    const NumberRun* just = nullptr;  ///< jumped over, not yet filled in

    void aim() { jumpAt = next < runs->size() ? base + (*runs)[next].open + 1 : nullptr; }
    const char* jump() {
        just = &(*runs)[next++];
        aim();
        return base + just->close;
    }
    /// The offset in the text of the character the lexer counted as `read` (from 0).
    std::size_t offsetOf(std::size_t read) const {
        std::size_t skipped = 0;
        for (const NumberRun& r : *runs) {
            if (read < r.open + 1 - skipped) break;
            skipped += r.close - (r.open + 1);
        }
        return read + skipped;
    }
};

class SkippingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    SkippingIterator(const char* at, RunSkips* skips) : at_(at), skips_(skips) {}
    reference operator*() const { return *at_; }
    SkippingIterator& operator++() {
        if (++at_ == skips_->jumpAt) at_ = skips_->jump();
        return *this;
    }
    SkippingIterator operator++(int) {
        SkippingIterator was = *this;
        ++*this;
        return was;
    }
    bool operator==(const SkippingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const SkippingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    RunSkips* skips_;
};

// Builds the document as nlohmann's own parser does (a later duplicate key wins), with
// each run's numbers put into the empty array the lexer read in its place.
class DomBuilder {
public:
    explicit DomBuilder(RunSkips& skips) : skips_(skips) {}
    json take() { return std::move(root_); }

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(std::size_t) {
        open_.push_back(put(json::object()));
        return true;
    }
    bool key(json::string_t& k) {
        key_ = &(*open_.back())[k];
        return true;
    }
    bool end_object() {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back(put(json::array()));
        return true;
    }
    bool end_array() {
        if (const NumberRun* run = std::exchange(skips_.just, nullptr)) {
            json::array_t& cells = open_.back()->get_ref<json::array_t&>();
            cells.reserve(run->values.size());
            for (const std::uint64_t v : run->values) cells.emplace_back(v);
        }
        open_.pop_back();
        return true;
    }
    // Called with the fault's own type (a parse_error, out_of_range ...): thrown as that.
    template <class Fault>
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const Fault& fault) {
        throw fault;
    }

private:
    template <class V>
    json* put(V&& value) {
        if (open_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json& container = *open_.back();
        if (container.is_array()) {
            container.get_ref<json::array_t&>().emplace_back(std::forward<V>(value));
            return &container.get_ref<json::array_t&>().back();
        }
        *key_ = json(std::forward<V>(value));
        return key_;
    }

    RunSkips& skips_;
    json root_;
    std::vector<json*> open_;
    json* key_ = nullptr;
};

}  // namespace

json parseJsonText(std::string_view text, const std::string& label) {
    std::vector<NumberRun> runs;
    prescan(text, label, runs);
    RunSkips skips(runs, text.data());
    try {
        DomBuilder dom(skips);
        json::sax_parse(SkippingIterator(text.data(), &skips),
                        SkippingIterator(text.data() + text.size(), &skips), &dom);
        return dom.take();
    } catch (const json::parse_error& e) {
        // e.byte counts from 1 and points at the last character read.
        failAt(label, text, e.byte == 0 ? 0 : skips.offsetOf(e.byte - 1),
               "invalid JSON: " + syntaxFault(e));
    } catch (const json::exception& e) {
        throw LoadError(label + ": line 1 column 1: invalid JSON: " + syntaxFault(e));
    }
}

json readJsonFile(const ContentFiles& content, std::string_view path) {
    return parseJsonText(content.read(path, limits::kJsonFileBytes), content.label(path));
}

json readJsonFile(const ContentFiles& content, std::string_view path, FilesRead& files) {
    return parseJsonText(files.read(content, path, limits::kJsonFileBytes), content.label(path));
}

std::string jsonPointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string jsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "text";
        case json::value_t::boolean:
            return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

}  // namespace engine
