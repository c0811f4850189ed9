/*
 * Switches music players on and off through their entities and through scene loads, then checks
 * the mixer, each player's playing() and the log. SDL_mixer has one music stream, so the tests ask
 * who holds it as well as whether anything sounds. Players made by player() start inactive and are
 * woken by setActive, while the later audio tests load scenes whose own players start by
 * themselves. Where sound is expected, openDevice comes before the activation or the load. The
 * last two tests use no audio: they check the world and title that a level gets from its build
 * index and its scene properties.
 */
#include "engine/audio/music_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/world.h"
#include "game/menus/level_info.h"
#include "support/headless_ads.h"
#include "support/temp_dir.h"
#include "window/audio_fixture.h"

namespace {

class MusicPlayerTest : public window_test::AudioTest {
protected:
    // An entity made inactive, given its player, so the fields are set before it wakes.
    engine::MusicPlayer& player(const char* name, const std::string& clip) {
        auto& e = world->createEntity(name);
        e.setActive(false);
        auto& music = e.add<engine::MusicPlayer>();
        music.clip = clip;
        return music;
    }

    // The clip of the scene's player that holds the music now, or "" for none.
    std::string playingClip() const {
        // The first match is enough, since a player that lost the music to a later one reports
        // playing() as false and is passed over.
        for (const auto& e : world->entities())
            if (const auto* music = e->get<engine::MusicPlayer>(); music && music->playing())
                return music->clip;
        return "";
    }
};

TEST_F(MusicPlayerTest, PlaysWhileItsEntityIsActiveInTheHierarchy) {
    openDevice();
    auto& parent = world->createEntity("Canvas");
    auto& music = player("Music", "music/meadow.ogg");
    // Attached while still inactive, so joining an active parent starts nothing; the first sound
    // comes from the setActive below.
    music.entity().setParent(&parent);
    EXPECT_FALSE(music.playing());

    music.entity().setActive(true);
    EXPECT_TRUE(music.playing());
    music.entity().setActive(false);  // the pause menu's music switch
    EXPECT_FALSE(music.playing());
    EXPECT_FALSE(Mix_PlayingMusic());
    music.entity().setActive(true);
    EXPECT_TRUE(music.playing());
    parent.setActive(false);  // an ancestor going inactive silences it too
    EXPECT_FALSE(music.playing());
    parent.setActive(true);
    EXPECT_TRUE(music.playing());
    // Kept in a local because the failure message reads its first line. The message is built only
    // when the expectation fails, so front() is not called on an empty list.
    const auto logged = log.lines();
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(MusicPlayerTest, RemovalStopsIt) {
    openDevice();
    auto& music = player("Music", "music/meadow.ogg");
    music.entity().setActive(true);
    ASSERT_TRUE(music.playing());
    world->destroy(music.entity());
    // The check waits for one frame, so the music has to be gone by the end of that frame and not
    // necessarily inside destroy().
    world->frame(1.0f / 60);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MusicPlayerTest, TheLastActivatedTakesTheMusicOver) {
    openDevice();
    // Both players share one clip, so the test can tell them apart only by which player says it is
    // playing, not by the track.
    auto& menu = player("MenuMusic", "music/meadow.ogg");
    auto& level = player("LevelMusic", "music/meadow.ogg");
    menu.entity().setActive(true);
    level.entity().setActive(true);
    EXPECT_TRUE(level.playing());
    EXPECT_FALSE(menu.playing());
    // The one that lost the music going away leaves the other playing.
    menu.entity().setActive(false);
    EXPECT_TRUE(level.playing());
    // Now the holder itself goes inactive, and the mixer falls silent because menu is already off
    // and does not take the music back.
    level.entity().setActive(false);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MusicPlayerTest, SilentWithoutADeviceOrAClip) {
    // No device is open yet, so this activation has nothing to play on. It must also be quiet
    // about it: the log check at the end covers both halves.
    auto& noDevice = player("Music", "music/meadow.ogg");
    noDevice.entity().setActive(true);
    EXPECT_FALSE(noDevice.playing());
    // Switched off before the device opens, so that only the player without a clip is active in
    // the second half.
    noDevice.entity().setActive(false);

    openDevice();
    auto& noClip = player("Quiet", "");
    noClip.entity().setActive(true);
    EXPECT_FALSE(noClip.playing());
    const auto logged = log.lines();
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(MusicPlayerTest, AMissingClipIsLoggedOnceAndStaysSilent) {
    openDevice();
    auto& music = player("Music", "music/none.wav");
    // Three activations may leave only one log line, so the report of a failed clip has to be
    // remembered across switching the entity off and on.
    for (int i = 0; i < 3; ++i) {
        music.entity().setActive(true);
        EXPECT_FALSE(music.playing());
        music.entity().setActive(false);
    }
    const auto logged = log.lines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("MusicPlayer on 'Music': cannot play music/none.wav"),
              std::string::npos)
        << logged[0];
}

// A track plays on across scene loads while the new scene plays the same clip: a retry,
// the next level of the same world. Another world, or the menu, starts its own track.
TEST_F(MusicPlayerTest, ALoadOfTheSameTrackCarriesOnWhereItWas) {
    openDevice();
    struct Step {
        int buildIndex;
        const char* clip;
        bool carriesOn;
    };
    // The order matters, as each load is judged against the one before it. Going from 0 to 1
    // changes menu to meadow, so the track starts anew; 1 again and then 12 keep meadow, so it
    // carries on; 13 changes to forest and starts anew.
    const Step steps[] = {
        {0, "music/menu.ogg", false},    {1, "music/meadow.ogg", false},
        {1, "music/meadow.ogg", true},   {12, "music/meadow.ogg", true},
        {13, "music/forest.ogg", false}, {71, "music/citadel.ogg", false},
        {0, "music/menu.ogg", false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.buildIndex);
        // Moving to 5 seconds separates the two outcomes: a track that carries on reads 5 or more
        // afterwards, a restarted one reads close to 0. The result is not checked, because before
        // the first load there may be no track to move.
        Mix_SetMusicPosition(5.0);  // where the previous scene's track was
        world->loadSceneNow(step.buildIndex);
        world->frame(1.0f / 60);
        EXPECT_EQ(playingClip(), step.clip);
        // The limit of 3 for a restart leaves room for what the mixer plays between the load and
        // this check, yet stays well clear of 5.
        if (step.carriesOn)
            EXPECT_GE(engine::MusicPlayer::position(), 5.0);
        else
            EXPECT_LT(engine::MusicPlayer::position(), 3.0);  // started again, not at 5
    }
}

TEST_F(MusicPlayerTest, AfterTheSwitchAReloadStartsTheTrackAgain) {
    openDevice();
    world->loadSceneNow(1);
    world->frame(1.0f / 60);
    world->findByName("Music1")->setActive(false);  // the pause menu's music switch
    EXPECT_FALSE(Mix_PlayingMusic());
    // The scene and clip are the same as before, but nothing is sounding that could carry on, so
    // the reloaded scene's player has to start the track itself.
    world->loadSceneNow(1);
    world->frame(1.0f / 60);
    EXPECT_EQ(playingClip(), "music/meadow.ogg");
}

// A content folder of two scenes, one with music and one without.
TEST_F(MusicPlayerTest, ASceneWithoutMusicStopsTheOldTrack) {
    support::TempDir content{"music-content"};
    std::filesystem::create_directories(content.path() / "music");
    std::filesystem::copy_file(std::filesystem::path(SWORDBOW_CONTENT) / "music/menu.ogg",
                               content.path() / "music/menu.ogg");
    const auto write = [&](const char* name, const char* text) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete before the new World reads it.
        std::ofstream(content.path() / name) << text;
    };
    // The position in this list is the build index: music.json loads as 0 and quiet.json as 1.
    write("build.json", R"({"scenes": [{"scene": "music.json"}, {"scene": "quiet.json"}]})");
    write("music.json", R"({"entities": [{"name": "Music", "components": [
                           {"type": "MusicPlayer", "clip": "music/menu.ogg"}]}]})");
    write("quiet.json", R"({"entities": [{"name": "Nothing"}]})");
    // The old world is destroyed first; assigning alone would build the new one while the old one
    // still existed.
    world.reset();
    world = std::make_unique<engine::World>(engine::WorldOptions{content.path(), data.path()});
    openDevice();
    world->loadSceneNow(0);
    world->frame(1.0f / 60);
    ASSERT_TRUE(Mix_PlayingMusic());
    world->loadSceneNow(1);
    // No frame runs between the load and this check, so the load itself has to stop the old track.
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST(LevelInfoTest, WorldsFollowTheBuildIndexRanges) {
    // The cases sit at the edges of ranges of twelve: 12 is still meadow and 13 is forest, 24 is
    // forest and 25 caves, 60 is volcano and 61 citadel. Indexes outside fall to the nearest end,
    // 0 to meadow and 90 to citadel.
    const std::pair<int, const char*> cases[] = {
        {1, "meadow"},   {12, "meadow"},  {13, "forest"},  {24, "forest"},
        {25, "caves"},   {37, "castle"},  {49, "volcano"}, {60, "volcano"},
        {61, "citadel"}, {71, "citadel"}, {90, "citadel"}, {0, "meadow"},
    };
    for (const auto& [index, world] : cases) EXPECT_EQ(LevelInfo::worldOf(index), world) << index;
}

TEST(LevelInfoTest, MapPropertiesComeFirstAndFallBack) {
    support::HeadlessAds ads;
    support::TempDir data{"level-info"};
    engine::World world(engine::WorldOptions{SWORDBOW_CONTENT, data.path()});
    // Index 14 lies in the range 13 to 24, so once the properties no longer count, the expected
    // answers are "Level 14" and "forest". An empty title counts as no title.
    world.loadSceneNow(14);
    world.setSceneProperty("title", "Roots and Ropes");
    world.setSceneProperty("world", "caves");
    EXPECT_EQ(LevelInfo::title(world), "Roots and Ropes");
    EXPECT_EQ(LevelInfo::world(world), "caves");
    world.setSceneProperty("title", "");
    world.setSceneProperty("world", "moon");  // not one of the six: the range decides
    EXPECT_EQ(LevelInfo::title(world), "Level 14");
    EXPECT_EQ(LevelInfo::world(world), "forest");
}

}  // namespace
