/*
 * Walks from the main menu through its level and skin pages into a level and its pause panel,
 * saving a picture of each screen for viewing by eye; it checks nothing itself.
 */
#include "engine/render/offscreen.h"
#include "menus/menu_world.h"
namespace menus_test {
class Shots : public MenuWorld {};
TEST_F(Shots, Write) {
    setStored(25);
    start(0);
    frame();
    engine::renderWorldToPng(world, "/tmp/menus_menu.png");
    // The frame after the press lets the screen change before it is drawn.
    press("Levels"); frame();
    engine::renderWorldToPng(world, "/tmp/menus_levels1.png");
    press("Next"); frame();
    engine::renderWorldToPng(world, "/tmp/menus_levels2.png");
    press("Previous"); press("SkinsButton"); frame();
    engine::renderWorldToPng(world, "/tmp/menus_skins1.png");
    press("NextSkins"); press("Skin19"); frame();
    engine::renderWorldToPng(world, "/tmp/menus_skins2.png");
    engine::renderWorldToPng(world, "/tmp/menus_skins2_wide.png", 2400, 1080);
    start(1); frame();
    engine::renderWorldToPng(world, "/tmp/menus_level.png");
    press("PauseButton"); frame();
    engine::renderWorldToPng(world, "/tmp/menus_pause.png");
}
}
