#include "engine/audio/sound.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/music_player.h"
#include "window/audio_fixture.h"

namespace {

// Every effect the game plays: each has a file made by tools/music/make_sounds.py.
constexpr const char* kEffects[] = {"jump",       "land",      "sword_swing", "sword_hit",
                                    "arrow_shot", "arrow_hit", "hurt",        "enemy_defeated",
                                    "fall",       "win",       "click",       "locked"};

using SoundTest = window_test::AudioTest;

TEST_F(SoundTest, EveryEffectLoads) {
    openDevice();
    for (const char* name : kEffects) {
        const int before = engine::Sound::playCount(name);
        engine::Sound::play(name);
        EXPECT_EQ(engine::Sound::playCount(name), before + 1) << name;
    }
    EXPECT_EQ(logged(), "");  // a file that cannot be read is logged
}

// A burst: each play takes a channel of its own, none cuts another short, and plays
// beyond the channels are dropped.
TEST_F(SoundTest, EffectsOverlapOnTheirOwnChannels) {
    openDevice();
    holdMixer();
    for (int k = 0; k < 12; ++k) engine::Sound::play("fall");
    EXPECT_EQ(Mix_Playing(-1), 12);
    for (int k = 0; k < 8; ++k) engine::Sound::play("fall");
    EXPECT_EQ(Mix_Playing(-1), Mix_AllocateChannels(-1));
    EXPECT_EQ(logged(), "");
}

TEST_F(SoundTest, TheMusicSwitchLeavesEffectsAlone) {
    openDevice();
    auto& music = world->createEntity("Music1");
    music.setActive(false);
    music.add<engine::MusicPlayer>().clip = "music/meadow.ogg";
    music.setActive(true);
    ASSERT_TRUE(Mix_PlayingMusic());
    music.setActive(false);  // the pause menu's switch: the music stops ...
    holdMixer();
    engine::Sound::play("fall");
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_Playing(-1), 1);  // ... and the effect still plays
    EXPECT_EQ(logged(), "");
}

TEST_F(SoundTest, WithoutADeviceAPlayIsOnlyCounted) {
    const int before = engine::Sound::playCount("jump");
    engine::Sound::play("jump");
    engine::Sound::play("no_such_sound");
    EXPECT_EQ(engine::Sound::playCount("jump"), before + 1);
    EXPECT_EQ(logged(), "");
}

TEST_F(SoundTest, AMissingSoundIsLoggedOnceAndStaysSilent) {
    openDevice();
    for (int i = 0; i < 3; ++i) engine::Sound::play("missing_effect");
    EXPECT_EQ(Mix_Playing(-1), 0);
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << logged();
    EXPECT_EQ(lines[0].rfind("Sound: cannot play missing_effect: ", 0), 0u) << lines[0];
}

TEST_F(SoundTest, VolumeStaysBetweenSilentAndFull) {
    const float kept = engine::Sound::volume();
    for (const auto& [asked, got] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}}) {
        engine::Sound::setVolume(asked);
        EXPECT_EQ(engine::Sound::volume(), got) << asked;
    }
    engine::Sound::setVolume(kept);
}

}  // namespace
