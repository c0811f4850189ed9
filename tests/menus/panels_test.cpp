// The main menu's panels and skin lock markers, on the real main menu scene.

#include "engine/audio/sound.h"
#include "menus/menu_world.h"

namespace menus_test {
namespace {

// Moves between the first panel, the level pages and the skin panel, and checks which entities are
// switched on and which skin a click chooses. Steps go either through press, as a player's click,
// or through panelAction, which calls the panel script's method directly and needs no button. Two
// questions are kept apart throughout: active reads an entity's own flag, while shown also
// requires its parents to be on, so an entry can be active inside a hidden page.
class Panels : public MenuWorld {
protected:
    void panelAction(std::string_view method) {
        callMethod(named("MenuControl"), "NextandBackButton", method);
    }
    /// Which of LockedSkin1..7 are active, as a 7-letter string of 1s and 0s.
    std::string markers() {
        std::string on;
        for (int k = 1; k <= 7; ++k) on += active("LockedSkin" + std::to_string(k)) ? '1' : '0';
        return on;
    }
    void expectEntries(int first, int last, bool on) {
        for (int n = first; n <= last; ++n)
            EXPECT_EQ(active("Skin" + std::to_string(n)), on) << "Skin" << n;
    }
};

TEST_F(Panels, MarkersFollowTheStoredProgress) {
    struct Case {
        int stored;
        const char* markers;
    };
    // The pairs 10 and 11, 20 and 21, 69 and 70 stand on either side of a threshold. Progress
    // above 70 keeps all seven markers, although 71 opens no level button.
    const Case cases[] = {{0, "0000000"},  {10, "0000000"}, {11, "1000000"}, {20, "1000000"},
                          {21, "1100000"}, {35, "1110000"}, {61, "1111110"}, {69, "1111110"},
                          {70, "1111111"}, {71, "1111111"}, {-5, "0000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        setStored(c.stored);
        start(0);
        EXPECT_EQ(markers(), c.markers);
    }
}

TEST_F(Panels, MarkersAreTheUnlockedEntriesOfTheEarnedSkins) {
    // Marker k covers the padlock of its skin and chooses that skin.
    const int skins[] = {3, 2, 6, 4, 12, 7, 16};
    setStored(70);
    start(0);
    press("Skins");
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        // Entries 1 to 9 are on the first page and the later ones on the second, so the page is
        // turned before the click: marker 5 belongs to skin 12 and needs page two, marker 6 to
        // skin 7 and needs page one again.
        panelAction(skins[k - 1] <= 9 ? "SkinPageActive1" : "SkinPageActive2");
        engine::Entity& marker = named("LockedSkin" + std::to_string(k));
        EXPECT_EQ(marker.parent()->name(), "Skin" + std::to_string(skins[k - 1]));
        EXPECT_NE(marker.parent()->child("Padlock"), nullptr);
        EXPECT_TRUE(marker.get<engine::Button>()->click());
        EXPECT_EQ(skincounter(), skins[k - 1]);
    }
}

TEST_F(Panels, LockedEntriesOfferNoChoice) {
    setStored(0);
    start(0);
    press("Skins");
    // A locked entry's press only says "locked": it chooses nothing.
    for (int n : {2, 3, 4, 6, 7}) {
        SCOPED_TRACE(n);
        // The count is compared with its value before the press, because the earlier rounds of
        // this loop have already added to it.
        const int locked = engine::Sound::playCount("locked");
        const int chosen = skincounter();
        EXPECT_FALSE(press("Skin" + std::to_string(n)));
        EXPECT_EQ(skincounter(), chosen);
        EXPECT_EQ(engine::Sound::playCount("locked"), locked + 1);
    }
    EXPECT_TRUE(press("Skin5"));
    EXPECT_EQ(skincounter(), 5);
}

TEST_F(Panels, ASwitchedOffMarkerComesBackTheNextFrame) {
    setStored(35);
    start(0);
    // Both markers are set against what 35 earns, which is markers 1 to 3. The frame switches an
    // earned marker on again but does not switch an unearned one off.
    named("LockedSkin3").setActive(false);
    named("LockedSkin4").setActive(true);  // below its threshold: left as something else set it
    frame();
    EXPECT_TRUE(active("LockedSkin3"));
    EXPECT_TRUE(active("LockedSkin4"));
}

TEST_F(Panels, ProgressIsReadOncePerVisit) {
    setStored(11);
    start(0);
    // Written after the start has read 11, so the markers stay at the single one that 11 earns.
    setStored(70);
    frame();
    EXPECT_EQ(markers(), "1000000");
    press("Levels");
    press("Reward");  // a reward unlock does not change the markers either
    frame();
    EXPECT_EQ(markers(), "1000000");
}

TEST_F(Panels, SkinPanelSequenceOfSteps) {
    start(0);
    panelAction("ToSkipPanel");
    panelAction("SkinPageActive2");
    panelAction("SkipBack");
    panelAction("ToSkipPanel");
    EXPECT_TRUE(active("SkinPanel"));
    EXPECT_TRUE(active("SkinPage2"));
    EXPECT_FALSE(active("SkinPage1"));
    // Turning to page two alone leaves entries 1 to 9 off, as the page switch test shows. Going
    // back and reopening the panel switches all 18 on again, yet keeps the page that was last
    // open.
    expectEntries(1, 18, true);
    // The entries sit inside their pages, so the player sees the second page only.
    EXPECT_FALSE(shown("Skin1"));
    EXPECT_TRUE(shown("Skin10"));
    EXPECT_TRUE(shown("Skin19"));
    EXPECT_FALSE(active("LevelPage1"));
}

TEST_F(Panels, SkinPagesSwitchTheirEntries) {
    start(0);
    press("Skins");
    EXPECT_TRUE(press("NextSkins"));
    EXPECT_FALSE(active("SkinPage1"));
    EXPECT_TRUE(active("SkinPage2"));
    // The entries' own flags change along with their page, which is why active is enough here and
    // shown is not needed.
    expectEntries(1, 9, false);
    expectEntries(10, 18, true);
    EXPECT_TRUE(press("PreviousSkins"));
    EXPECT_TRUE(active("SkinPage1"));
    EXPECT_FALSE(active("SkinPage2"));
    expectEntries(1, 9, true);
    expectEntries(10, 18, false);
}

TEST_F(Panels, LevelPagesAndTheirIdempotentSwitches) {
    start(0);
    EXPECT_TRUE(shown("Menu"));
    EXPECT_FALSE(shown("LevelPage1"));
    EXPECT_TRUE(press("Levels"));
    EXPECT_FALSE(active("Menu"));
    EXPECT_TRUE(active("LevelPage1"));
    panelAction("NextPage");
    // The second call finds page two already open and must leave it so, where a plain toggle would
    // return to page one.
    panelAction("NextPage");
    EXPECT_TRUE(active("LevelPage2"));
    EXPECT_FALSE(active("LevelPage1"));
    EXPECT_TRUE(press("Previous"));
    EXPECT_FALSE(active("LevelPage2"));
    EXPECT_TRUE(active("LevelPage1"));
    EXPECT_TRUE(press("SkinsButton"));
    EXPECT_FALSE(active("LevelPage1"));
    EXPECT_TRUE(active("SkinPanel"));
    EXPECT_TRUE(press("ToLevels"));
    EXPECT_TRUE(active("LevelPage1"));
    EXPECT_FALSE(active("SkinPanel"));
    EXPECT_FALSE(active("Menu")) << "no panel action brings the first panel back";
}

TEST_F(Panels, SkinsOnTheFirstPanelOpensTheSkinPanel) {
    start(0);
    EXPECT_TRUE(press("Skins"));
    EXPECT_FALSE(shown("Menu"));
    EXPECT_FALSE(shown("LevelPage1"));
    EXPECT_TRUE(shown("SkinPanel"));
    EXPECT_TRUE(shown("Skin1"));
    EXPECT_TRUE(shown("PreviewSkin1"));
}

TEST_F(Panels, HomeButtonsAndTheBackKeyReturnToTheFirstPanel) {
    start(0);
    // Expects the first panel to be showing, since each way in begins with its Levels button; the
    // Home and back checks below restore that state for the next call.
    const auto open = [&](std::string_view panel) {
        press("Levels");
        if (panel == "LevelPage2") press("Next");
        if (panel == "SkinPanel") press("SkinsButton");
        ASSERT_TRUE(shown(panel));
    };
    for (std::string_view panel : {"LevelPage1", "LevelPage2", "SkinPanel"}) {
        SCOPED_TRACE(panel);
        open(panel);
        // Looked up as a child of the panel under test, because each of the three panels has its
        // own button named Home.
        EXPECT_TRUE(named(panel).child("Home")->get<engine::Button>()->click());
        EXPECT_TRUE(shown("Menu"));
        EXPECT_FALSE(active(panel));

        open(panel);
        world.input().pressButton("Back");
        // A key press is only queued as input and takes effect in a frame, unlike the click on
        // Home above.
        frame();
        EXPECT_TRUE(shown("Menu"));
        EXPECT_FALSE(active("LevelPage1"));
        EXPECT_FALSE(active("LevelPage2"));
        EXPECT_FALSE(active("SkinPanel"));
    }
    // On the first panel the back key changes nothing.
    world.input().pressButton("Back");
    frame();
    EXPECT_TRUE(shown("Menu"));
}

}  // namespace
}  // namespace menus_test
