// The console's `memory` in the headless runner: what the caches of a screenshot held,
// given back once it is written, and the map buffers of the level played.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "render_fixture.h"
#include "support/headless_run.h"

namespace {

using Figures = std::map<std::string, long long>;

// "memory textures=1 fonts=2 ..." (or "memory most ...") as its figures; empty otherwise.
Figures figures(const std::string& line, const std::string& head) {
    if (line.rfind(head + " ", 0) != 0) return {};
    Figures out;
    std::istringstream words(line.substr(head.size()));
    for (std::string word; words >> word;) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) return {};
        out[word.substr(0, eq)] = std::stoll(word.substr(eq + 1));
    }
    return out;
}

class MemoryCommandTest : public RenderFixture {};

TEST_F(MemoryCommandTest, ScreenshotCachesAreCountedWhileTheyLiveAndMapsWhileTheLevelIs) {
    const std::string shot = (content / "data" / "menu.png").string();
    const support::RunResult r = support::runInProcess(
        "frames 2\nmemory\nscreenshot " + shot + "\nmemory\nload 1\n" + "frames 2\nmemory\n",
        SWORDBOW_CONTENT, content / "data");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 6u) << r.out;
    const Figures menu = figures(lines[0], "memory");
    const Figures shotMost = figures(lines[3], "memory most");
    const Figures afterShot = figures(lines[2], "memory");
    const Figures level = figures(lines[4], "memory");
    ASSERT_EQ(menu.size(), 4u) << lines[0];
    EXPECT_EQ(menu.at("maps"), 0) << "the menu has no map";
    ASSERT_EQ(shotMost.size(), 3u) << lines[3];
    // The menu's backdrop drawn 1:1 from an enlarged copy is as large as the view at least.
    EXPECT_GE(shotMost.at("textures"), 1280LL * 720 * 4);
    EXPECT_GT(shotMost.at("fonts"), 0) << "the face's bytes and the labels";
    // Every texture and label was let go with the screenshot's renderer.
    EXPECT_EQ(afterShot.at("textures"), 0);
    EXPECT_EQ(afterShot.at("fonts"), 0);
    // Level 1's tile layers and their cells to draw.
    EXPECT_GT(level.at("maps"), 0);
}

}  // namespace
