#include "engine/audio/music_player.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/world.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The shipped content and theme, a throwaway store, SDL's dummy audio driver (ctest sets
// it) and the log captured.
class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world =
            std::make_unique<engine::World>(engine::WorldOptions{SWORDBOW_CONTENT, data.path()});
    }
    void TearDown() override {
        world.reset();
        device.reset();
    }

    void openDevice() {
        device.emplace();
        const auto logged = log.lines();
        ASSERT_TRUE(engine::AudioDevice::isOpen()) << (logged.empty() ? "" : logged.back());
    }

    // An entity made inactive, given its player, so the fields are set before it wakes.
    engine::MusicPlayer& player(const char* name, const std::string& clip) {
        auto& e = world->createEntity(name);
        e.setActive(false);
        auto& music = e.add<engine::MusicPlayer>();
        music.clip = clip;
        return music;
    }

    support::TempDir data{"music"};
    support::LogCapture log;
    std::optional<engine::AudioDevice> device;
    std::unique_ptr<engine::World> world;
};

TEST_F(MusicPlayerTest, PlaysWhileItsEntityIsActiveInTheHierarchy) {
    openDevice();
    auto& parent = world->createEntity("Canvas");
    auto& music = player("Music", "music/theme.wav");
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
    const auto logged = log.lines();
    EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(MusicPlayerTest, RemovalStopsIt) {
    openDevice();
    auto& music = player("Music", "music/theme.wav");
    music.entity().setActive(true);
    ASSERT_TRUE(music.playing());
    world->destroy(music.entity());
    world->frame(1.0f / 60);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MusicPlayerTest, TheLastActivatedTakesTheMusicOver) {
    openDevice();
    auto& menu = player("MenuMusic", "music/theme.wav");
    auto& level = player("LevelMusic", "music/theme.wav");
    menu.entity().setActive(true);
    level.entity().setActive(true);
    EXPECT_TRUE(level.playing());
    EXPECT_FALSE(menu.playing());
    // The one that lost the music going away leaves the other playing.
    menu.entity().setActive(false);
    EXPECT_TRUE(level.playing());
    level.entity().setActive(false);
    EXPECT_FALSE(Mix_PlayingMusic());
}

TEST_F(MusicPlayerTest, SilentWithoutADeviceOrAClip) {
    auto& noDevice = player("Music", "music/theme.wav");
    noDevice.entity().setActive(true);
    EXPECT_FALSE(noDevice.playing());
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

}  // namespace
