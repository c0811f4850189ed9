// The ad banner stays up at the bottom centre of the window once a level has started, so
// no button of the menus may lie under it: a click there reaches the banner, not the game.
// Every panel and page is laid out, shown or not, as on a 1280 x 720 window.

#include <string>
#include <vector>

#include "engine/scene/scene_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_view.h"
#include "engine/ui/ui_rect.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

// The banner's band in canvas units at 1280 x 720 (600 x 60 pixels there), grown to 80
// units high for the smaller scale of smaller windows.
constexpr engine::Rect kBannerBand{340.0f, 640.0f, 600.0f, 80.0f};

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string pathOf(const engine::Entity& e) {
    return e.parent() ? pathOf(*e.parent()) + "/" + e.name() : "/" + e.name();
}

struct PlacedButton {
    std::string path;
    engine::Rect hitArea;
};

/// Lays `e` and its descendants out inside `parent` as the UI tree does, inactive ones too.
void collectButtons(const engine::Entity& e, const engine::Rect& parent,
                    std::vector<PlacedButton>& out) {
    engine::Rect rect = parent;
    if (const auto* ui = e.get<engine::UiRect>()) rect = ui->layout(parent);
    if (const auto* b = e.get<engine::Button>())
        out.push_back({pathOf(e), rect.grown(b->hitPadding)});
    for (const engine::Entity* child : e.children()) collectButtons(*child, rect, out);
}

bool laidOut(const std::vector<PlacedButton>& placed, const std::string& tail) {
    return std::any_of(placed.begin(), placed.end(),
                       [&](const PlacedButton& b) { return b.path.ends_with(tail); });
}

class BannerClearance : public MenuWorld {
protected:
    /// The buttons of every canvas in the world, as laid out on a 1280 x 720 window.
    std::vector<PlacedButton> buttons() {
        const engine::CanvasView view(1280, 720);
        std::vector<PlacedButton> out;
        for (const auto& e : world.entities())
            if (e->get<engine::Canvas>() && !e->parent()) collectButtons(*e, view.bounds(), out);
        return out;
    }
    void expectClearOfTheBanner(const std::vector<PlacedButton>& placed) {
        for (const auto& b : placed)
            EXPECT_FALSE(overlaps(b.hitArea, kBannerBand))
                << b.path << " at " << b.hitArea.x << ", " << b.hitArea.y << " size " << b.hitArea.w
                << " x " << b.hitArea.h << " reaches under the ad banner";
    }
};

TEST_F(BannerClearance, NoButtonOfTheMainMenuLiesUnderTheBanner) {
    start(0);
    const auto placed = buttons();
    // Every panel and page is walked: the level buttons, both skin pages and the markers.
    for (const char* tail :
         {"/Menu/Play", "/LevelPage1/Reward", "/LevelPage2/Level69", "/LevelPage2/Previous",
          "/SkinPage2/Skin19", "/LockedSkin7", "/SkinPanel/ToLevels"})
        EXPECT_TRUE(laidOut(placed, tail)) << "no button " << tail << " was laid out";
    expectClearOfTheBanner(placed);
}

TEST_F(BannerClearance, NoButtonOfThePauseOrEndMenuLiesUnderTheBanner) {
    start(1);
    world.instantiate(world.library().loadTemplate("ui/end_menu"), {0.0f, 0.0f, 0.0f});
    const auto placed = buttons();
    for (const char* tail :
         {"/PauseMenu/PauseButton", "/PausePanel/Box/PauseQuit", "/EndMenu/Panel/NextLevelButton"})
        EXPECT_TRUE(laidOut(placed, tail)) << "no button " << tail << " was laid out";
    expectClearOfTheBanner(placed);
}

}  // namespace
}  // namespace menus_test
