// Every shipped level's title and idea tell the truth about its enemies: each kind they
// name is in the map, and where they give a number ("two endermen"), the map holds that
// many. A kind named without a number ("meet the skeleton") needs at least one.

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/world.h"
#include "support/temp_dir.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 71;

// Levels still waiting for their rebuild, whose ideas are known to promise what their maps
// lack. Take a level off when its new map lands: the test says when one tells the truth.
const std::set<int> kWaiting = {};

/// The words that name an enemy kind, and the kind's hit-slot name (its entities' names
/// without the slot number). Longest phrase first, so "black skeleton" is no skeleton.
struct KindWords {
    std::vector<std::string> phrase;  ///< lower case, each word singular or plural
    const char* kind;
};
const std::vector<KindWords> kKinds = {
    {{"black", "skeleton"}, "BlackSkeleton"},
    {{"black", "skeletons"}, "BlackSkeleton"},
    {{"skeleton"}, "Skeleton"},
    {{"skeletons"}, "Skeleton"},
    {{"zombie"}, "Zombie"},
    {{"zombies"}, "Zombie"},
    {{"enderman"}, "EnderMan"},
    {{"endermen"}, "EnderMan"},
    {{"ghast"}, "Ghast"},
    {{"ghasts"}, "Ghast"},
    {{"blaze"}, "Blaze"},
    {{"blazes"}, "Blaze"},
    {{"wither"}, "WitherBoss"},
    {{"withers"}, "WitherBoss"},
};

/// Words that give a count when they stand just before a kind.
const std::map<std::string, int> kNumbers = {
    {"no", 0},      {"one", 1},    {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5},
    {"six", 6},     {"seven", 7},  {"eight", 8}, {"nine", 9},  {"ten", 10}, {"eleven", 11},
    {"twelve", 12}, {"single", 1}, {"pair", 2},  {"twin", 2},
};

struct Claim {
    std::string kind;
    std::optional<int> count;  ///< exactly this many; empty: at least one
    std::string words;         ///< as the idea says it, for messages
};

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

std::optional<int> countWord(const std::string& word) {
    if (auto it = kNumbers.find(word); it != kNumbers.end()) return it->second;
    if (!word.empty() && std::all_of(word.begin(), word.end(), ::isdigit)) return std::stoi(word);
    return std::nullopt;
}

std::vector<Claim> claimsOf(const std::string& text) {
    const std::vector<std::string> w = wordsOf(text);
    std::vector<Claim> claims;
    for (std::size_t i = 0; i < w.size();) {
        const KindWords* found = nullptr;
        for (const KindWords& k : kKinds)
            if (i + k.phrase.size() <= w.size() &&
                std::equal(k.phrase.begin(), k.phrase.end(), w.begin() + i)) {
                found = &k;
                break;
            }
        if (!found) {
            ++i;
            continue;
        }
        Claim c{found->kind, i > 0 ? countWord(w[i - 1]) : std::nullopt, {}};
        for (std::size_t j = i > 0 && c.count ? i - 1 : i; j < i + found->phrase.size(); ++j)
            c.words += (c.words.empty() ? "" : " ") + w[j];
        claims.push_back(std::move(c));
        i += found->phrase.size();
    }
    return claims;
}

/// Enemies of the loaded level by kind: entity names without their slot number.
std::map<std::string, int> enemiesOf(const engine::World& world) {
    std::map<std::string, int> count;
    for (const auto& e : world.entities()) {
        if (e->parent() || e->tag() != "Enemy") continue;
        std::string kind = e->name();
        while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back())))
            kind.pop_back();
        ++count[kind];
    }
    return count;
}

/// What is false in a level's text about its enemies; empty when all is true.
std::vector<std::string> falsehoods(const std::string& text,
                                    const std::map<std::string, int>& enemies) {
    std::vector<std::string> out;
    for (const Claim& c : claimsOf(text)) {
        const auto it = enemies.find(c.kind);
        const int held = it == enemies.end() ? 0 : it->second;
        if (c.count ? held != *c.count : held == 0)
            out.push_back("\"" + c.words + "\" but the map holds " + std::to_string(held) + " " +
                          c.kind);
    }
    return out;
}

TEST(IdeaWords, ClaimsAreReadWithTheirCounts) {
    struct Case {
        const char* text;
        std::map<std::string, int> enemies;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"Two endermen guard a grove",
         {{"Skeleton", 1}},
         {"\"two endermen\" but the map holds 0 EnderMan"}},
        {"Two endermen guard a grove",
         {{"EnderMan", 1}},
         {"\"two endermen\" but the map holds 1 EnderMan"}},
        {"Two endermen guard a grove", {{"EnderMan", 2}}, {}},
        // A black skeleton is not a skeleton; a kind without a number needs one or more.
        {"Meet the black skeleton",
         {{"Skeleton", 1}},
         {"\"black skeleton\" but the map holds 0 BlackSkeleton"}},
        {"Meet the black skeleton", {{"BlackSkeleton", 3}}, {}},
        {"Blazes and black skeletons hold the gate", {{"Blaze", 2}, {"BlackSkeleton", 1}}, {}},
        {"A wither in its vault; withered trees", {{"WitherBoss", 1}}, {}},
        {"3 zombies, no ghasts",
         {{"Zombie", 3}, {"Ghast", 1}},
         {"\"no ghasts\" but the map holds 1 Ghast"}},
        {"Lava only in ditches", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(falsehoods(c.text, c.enemies), c.faults);
    }
}

TEST(Ideas, EveryLevelsTitleAndIdeaNameOnlyTheEnemiesItHolds) {
    support::TempDir data("ideas");
    for (int i = kFirstLevel; i <= kLastLevel; ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data.path()});
        world.loadSceneNow(i);
        const std::string* title = world.sceneProperty("title");
        const std::string* idea = world.sceneProperty("idea");
        ASSERT_TRUE(title && idea) << "a level names its title and idea";
        const std::vector<std::string> faults = falsehoods(*title + ". " + *idea, enemiesOf(world));
        if (kWaiting.count(i)) {
            EXPECT_FALSE(faults.empty())
                << "level " << i << " tells the truth now: take it off kWaiting";
            continue;
        }
        for (const std::string& f : faults) ADD_FAILURE() << *title << ": " << f;
    }
}

}  // namespace
