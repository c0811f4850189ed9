#pragma once

// A World on the shipped content with a throwaway store, the sound device opened on
// demand (SDL's dummy audio driver: ctest sets it) and the log captured. The ad network
// is the headless one, for tests that load level scenes.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/world.h"
#include "support/headless_ads.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace window_test {

class AudioTest : public ::testing::Test {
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
        const auto lines = log.lines();
        ASSERT_TRUE(engine::AudioDevice::isOpen()) << (lines.empty() ? "" : lines.back());
    }
    /// Stops the output device taking samples, so no effect can end before the test
    /// counts the channels still playing, however slow the machine. Closing the device
    /// releases it.
    static void holdMixer() {
        // The mixer opened the only playback device of the process; SDL numbers open
        // devices from 1 up to its limit of 16.
        for (SDL_AudioDeviceID id = 1; id <= 16; ++id) {
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
                SDL_PauseAudioDevice(id, 1);
                return;
            }
        }
        FAIL() << "no playback device is open";
    }
    /// Every line logged so far, one a line.
    std::string logged() const {
        std::string all;
        for (const auto& line : log.lines()) all += line + "\n";
        return all;
    }

    support::HeadlessAds ads;
    support::TempDir data{"audio"};
    support::LogCapture log;
    std::optional<engine::AudioDevice> device;
    std::unique_ptr<engine::World> world;
};

}  // namespace window_test
