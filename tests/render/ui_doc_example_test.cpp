// The HUD template shown in docs/ui.md loads, names only art that exists, and draws:
// the other areas copy it, so it must stay true.

#include <fstream>

#include "engine/render/camera2d.h"
#include "render_fixture.h"
#include "support/headless_run.h"
#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;

std::string firstJsonBlock(const fs::path& markdown) {
    const std::string doc = support::readFile(markdown);
    const auto start = doc.find("```json\n");
    if (start == std::string::npos) return {};
    const auto body = start + 8;
    return doc.substr(body, doc.find("```", body) - body);
}

class UiDocExampleTest : public RenderFixture {};

TEST_F(UiDocExampleTest, TheExampleHudLoadsAndDrawsWithTheShippedArt) {
    const std::string hud = firstJsonBlock(fs::path(SWORDBOW_CONTENT) / ".." / "docs" / "ui.md");
    ASSERT_FALSE(hud.empty());
    fs::create_directories(content / "templates" / "ui");
    fs::create_directories(content / "scenes");
    std::ofstream(content / "templates" / "ui" / "example_hud.json") << hud;
    std::ofstream(content / "scenes" / "hud.json") << R"({"entities": [
        {"name": "Camera", "components": [{"type": "Camera2D", "backgroundColor": "#000000"}]},
        {"name": "PlayerMovement", "components": [{"type": "PlayerMovement"}]},
        {"template": "ui/example_hud"}]})";
    fs::copy(fs::path(SWORDBOW_CONTENT) / "art" / "ui", content / "art" / "ui");

    const support::LogCapture log;
    world->loadSceneFileNow("scenes/hud.json");
    Frame frame(*world, 1280, 720);
    frame.draw();
    const std::vector<std::string> logged = log.lines();
    EXPECT_TRUE(logged.empty()) << logged.front();

    // The health panel's frame at its top-left corner, the sword button bottom right.
    EXPECT_NE(frame.at(30, 30), (engine::Color{0, 0, 0, 255}));
    EXPECT_NE(frame.at(1280 - 200 - 70, 720 - 30 - 70), (engine::Color{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(640, 360), (engine::Color{0, 0, 0, 255})) << "nothing in the middle";
}

}  // namespace
