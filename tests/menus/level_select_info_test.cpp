// The level select with the shipped levels: each row names the worlds it holds, and the
// heading tells of the level button the player is on: its number, title and best time.

#include <string>

#include <gtest/gtest.h>

#include "engine/entity.h"
#include "engine/store.h"
#include "engine/tiled/tiled_map.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"

namespace {

class LevelSelectInfoTest : public ::testing::Test {
protected:
    // The progress and the best time are stored before scene 0 loads, so the menu starts up with
    // them in place; the frame after it lets the menu's scripts run before a test reads any text.
    LevelSelectInfoTest() {
        world.store().setInt("LevelPassed", 20);
        world.store().setInt("BestTimeMs3", 23450);
        world.loadSceneNow(0);
        world.frame(1.0f / 60.0f);
    }
    // Paths start below MenuCanvas/Area. A wrong one throws with its name, so the test fails there
    // instead of following a null pointer.
    engine::Entity& named(const std::string& path) {
        engine::Entity* e = world.findByName("MenuCanvas")->find("Area/" + path);
        if (!e) throw std::runtime_error("no " + path);
        return *e;
    }
    std::string heading(int page) {
        return named("LevelPage" + std::to_string(page) + "/Heading").get<engine::Text>()->text;
    }
    // The title is read from the level's own map, so renaming a level needs no change here. The
    // number is padded to two digits: 3 gives levels/level03.tmj. The map must have a text
    // property called title.
    std::string titleOf(int level) {
        char map[40];
        std::snprintf(map, sizeof map, "levels/level%02d.tmj", level);
        const auto read = engine::tiled::loadTiledMap(*world.sharedContent(), map);
        return std::get<std::string>(engine::tiled::findProperty(read.properties, "title")->value);
    }
    static std::string upper(std::string t) {
        // The cast to unsigned char matters: toupper is undefined for negative values, which bytes
        // beyond ASCII can be where char is signed.
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    }
    // The heading is only read after a frame has passed with the new hover; a null button takes
    // the pointer off all of them.
    void pointAt(engine::Entity* button) {
        world.uiFocus().hover(button);
        world.frame(1.0f / 60.0f);
    }

    support::HeadlessAds ads;
    support::TempDir data{"level-select-info"};
    // Declared last because it takes its folder from data, and so destroyed first, while the
    // folder and the ads still exist.
    engine::World world{{.contentDir = SWORDBOW_CONTENT, .dataDir = data.path()}};
};

TEST_F(LevelSelectInfoTest, EachRowNamesTheWorldsItsLevelsBelongTo) {
    // Seven buttons a row: levels 2-8, 9-15, ... on page 1, 37-43 ... on page 2.
    const std::pair<const char*, const char*> rows[] = {{"LevelPage1/Worlds1", "MEADOW"},
                                                        {"LevelPage1/Worlds2", "MEADOW / FOREST"},
                                                        {"LevelPage1/Worlds4", "FOREST / CAVES"},
                                                        {"LevelPage1/Worlds5", "CAVES"},
                                                        {"LevelPage2/Worlds1", "CASTLE"},
                                                        {"LevelPage2/Worlds2", "CASTLE / VOLCANO"},
                                                        {"LevelPage2/Worlds4", "VOLCANO / CITADEL"},
                                                        {"LevelPage2/Worlds5", "CITADEL"}};
    // A row that spans a border between worlds names both, in level order, joined by a slash.
    for (const auto& [row, words] : rows)
        EXPECT_EQ(named(row).get<engine::Text>()->text, words) << row;
}

TEST_F(LevelSelectInfoTest, TheHeadingTellsOfTheButtonThePlayerIsOn) {
    // The headings as they stand with no button pointed at, kept to compare with once the pointer
    // has moved on.
    const std::string page1 = heading(1), page2 = heading(2);
    named("LevelPage1").setActive(true);
    // Button N starts level N + 1, and the stored 23450 ms must read as 0:23.45.
    pointAt(&named("LevelPage1/Level2"));  // starts level 3, won in 23.45 s
    EXPECT_EQ(heading(1), "LEVEL 3 \u00B7 " + upper(titleOf(3)) + " \u00B7 BEST 0:23.45");
    EXPECT_EQ(heading(2), page2) << "the other page keeps its words";
    // This starts level 6, within the 20 levels passed but with no best time stored.
    pointAt(&named("LevelPage1/Level5"));  // open, never won
    EXPECT_NE(heading(1).find(" \u00B7 NOT WON YET"), std::string::npos) << heading(1);
    pointAt(nullptr);
    EXPECT_EQ(heading(1), page1);

    named("LevelPage1").setActive(false);
    named("LevelPage2").setActive(true);
    pointAt(&named("LevelPage2/Level40"));  // level 41, beyond the progress
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // heading begins.
    EXPECT_EQ(heading(2).rfind("LEVEL 41 \u00B7 ", 0), 0u) << heading(2);
    EXPECT_NE(heading(2).find(" \u00B7 LOCKED"), std::string::npos) << heading(2);
    EXPECT_EQ(heading(1), page1);
}

}  // namespace
