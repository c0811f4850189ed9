// The hero's life in a level: the fall boundary and the end line checked every frame,
// the banner when the level starts, the delayed respawn after a kill, and the end of
// the game.

#include <optional>

#include "game/player/game_master.h"
#include "game/player/player.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

class PlayerLifeTest : public ProgressTest {
protected:
    GameMaster& master() { return *named("LevelControl").get<GameMaster>(); }
    // Reads the registered "count" field by name; std::get throws if the field is not held as a
    // 32-bit int.
    int playerCount(const Player& p) {
        return std::get<std::int32_t>(p.classInfo().field("count")->get(p));
    }
};

// The two outcomes are independent: a hero can fall and win in the same frame.
struct PositionCase {
    float x, y;
    bool reloads, wins;
};

TEST_F(PlayerLifeTest, FallBoundaryAndEndLineAreCheckedInTheSameFrame) {
    // Both limits are inclusive: y = -50 reloads and -49.9 does not, x = 85 wins and 84.9 does
    // not.
    const PositionCase cases[] = {
        {3.0f, -50.0f, true, false},   {3.0f, -49.9f, false, false}, {85.0f, 3.0f, false, true},
        {84.9f, 3.0f, false, false},   {85.0f, -50.0f, true, true},  {90.0f, -60.0f, true, true},
        {84.9f, -49.9f, false, false},
    };
    constexpr int kLevel = 3;
    for (const PositionCase& c : cases) {
        SCOPED_TRACE("hero at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        // A win in an earlier case leaves 3 in the store, which would make a later case without a
        // win fail its check for nothing stored.
        world.store().remove(kProgressKey);
        start(kLevel);
        hero().setPosition({c.x, c.y, 0.0f});
        frame();
        EXPECT_EQ(world.pendingLoad(), c.reloads ? std::optional(kLevel) : std::nullopt);
        EXPECT_EQ(endMenu().activeSelf(), c.wins);
        EXPECT_EQ(stored(), c.wins ? std::optional(kLevel) : std::nullopt);
        EXPECT_EQ(playerCount(*hero().get<Player>()), c.wins ? kLevel : 0);
    }
}

TEST_F(PlayerLifeTest, FallReloadsTheLevel) {
    start(3);
    hero().setPosition({3.0f, -80.0f, 0.0f});
    // The first frame only makes the reload pending; the second carries it out and builds the new
    // hero.
    frame();
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 3);
    EXPECT_EQ(hero().position().y, 3.0f) << "a fresh hero at the start";
    EXPECT_FALSE(endMenu().activeSelf());
}

TEST_F(PlayerLifeTest, StandingPastTheEndLineKeepsTheMenuShown) {
    start(3);
    hero().setPosition({86.0f, 3.0f, 0.0f});
    frames(5);
    // Hidden by hand after five frames past the line, so only a repeated win can bring the menu
    // back.
    endMenu().setActive(false);
    frame();
    EXPECT_TRUE(endMenu().activeSelf()) << "shown again in every frame past the line";
}

TEST_F(PlayerLifeTest, LevelStartAsksForTheBanner) {
    start(2);
    EXPECT_EQ(sdk.stats().banners, 1);
}

TEST_F(PlayerLifeTest, RespawnComesTwoGameSecondsAfterTheKill) {
    start(2);
    GameMaster::KillPlayer(*hero().get<Player>());
    // The first of eight steps: 8 x 0.25 = 2 game seconds.
    frame();
    EXPECT_EQ(liveCount("PlayerMovement"), 0);
    // Where the copy appears is read when it is made, not at the kill.
    named("SpawnPoint").setPosition({10.0f, 4.0f, 0.0f});
    frames(6);  // 1.75 game seconds after the kill
    EXPECT_EQ(liveCount("PlayerMovement"), 0);
    frame();  // 2 game seconds
    ASSERT_EQ(liveCount("PlayerMovement"), 1);
    EXPECT_EQ(hero().position().x, 10.0f);
    EXPECT_EQ(hero().position().y, 4.0f);
    // Five more game seconds, longer than two further delays, so a repeating respawn would show as
    // a second copy.
    frames(20);
    EXPECT_EQ(liveCount("PlayerMovement"), 1) << "one kill, one copy";
}

TEST_F(PlayerLifeTest, NoRespawnWhilePaused) {
    start(2);
    GameMaster::KillPlayer(*hero().get<Player>());
    world.setTimeScale(0.0f);
    // At time scale 0 these frames add no game time. The full delay is still to come afterwards:
    // seven frames reach 1.75 seconds and the eighth makes the copy.
    frames(200);
    EXPECT_EQ(liveCount("PlayerMovement"), 0);
    world.setTimeScale(1.0f);
    frames(7);
    EXPECT_EQ(liveCount("PlayerMovement"), 0);
    frame();
    EXPECT_EQ(liveCount("PlayerMovement"), 1);
}

TEST_F(PlayerLifeTest, RespawnedHeroCanWin) {
    start(6);
    // The level's game master registered itself; the console's entry point uses it.
    master().classInfo().method("KillPlayer")->call(master(), 0);
    frames(8);
    // The lookup of the hero below needs a living copy, so the test stops here if there is none.
    ASSERT_EQ(liveCount("PlayerMovement"), 1);
    hero().setPosition({85.0f, 3.0f, 0.0f});
    frame();
    EXPECT_TRUE(endMenu().activeSelf());
    EXPECT_EQ(stored(), 6);
}

TEST_F(PlayerLifeTest, RespawnEndsWithItsLevel) {
    start(2);
    GameMaster::KillPlayer(*hero().get<Player>());
    // Queued rather than done at once, so the kill's respawn is still waiting when the scene is
    // replaced. The 12 frames last 3 game seconds, past the delay of 2; a respawn that outlived
    // its level would raise the count to 2.
    world.loadScene(2);
    frames(12);
    EXPECT_EQ(liveCount("PlayerMovement"), 1) << "only the reloaded level's own hero";
}

TEST_F(PlayerLifeTest, EndGameLogsBeforeItActivates) {
    start(2);
    // Stays empty if the line is never logged, and an empty optional does not equal false, so a
    // missing log fails the test too.
    std::optional<bool> activeWhenLogged;
    log.watch([&](std::string_view text) {
        if (text == "Game Won") activeWhenLogged = endMenu().activeSelf();
    });
    GameMaster::EndGame(endMenu());
    // The callback holds a reference to a local variable, so it is taken off before the test
    // returns.
    log.watch(nullptr);
    EXPECT_EQ(activeWhenLogged, false);
    EXPECT_TRUE(endMenu().activeSelf());
}

}  // namespace
}  // namespace progress_test
