#pragma once

// A World over the small progress content (tests/data/progress/content): build index 0
// a menu, 1 to 71 the same little level with an ad manager, a level control (progress
// keeper and game master with a spawn point), a hero carrying only Player, a completion
// flag with its button, and the inactive end-of-level menu. The store lives in a fresh
// temporary folder; the ad network is the headless one; the log is captured.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "adnet/sdk.h"
#include "engine/entity.h"
#include "engine/store.h"
#include "engine/world.h"
#include "game/ads/ad_ids.h"
#include "support/headless_ads.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "support/world_lookup.h"

namespace progress_test {

namespace fs = std::filesystem;

inline fs::path progressContent() { return fs::path(SWORDBOW_TEST_DATA) / "progress/content"; }

class ProgressTest : public ::testing::Test {
protected:
    static constexpr const char* kProgressKey = "LevelPassed";
    /// A frame step exact in binary, so game seconds add up without rounding.
    static constexpr float kStep = 0.25f;

    /// Loads a build index now; its components start with the next frame.
    void load(int buildIndex) { world.loadSceneNow(buildIndex); }
    /// Loads a build index and runs its first frame, so its components have started.
    void start(int buildIndex) {
        load(buildIndex);
        frame();
    }
    void frame() { world.frame(kStep); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    engine::Entity& named(const std::string& name) { return support::named(world, name); }
    engine::Entity& hero() { return named("PlayerMovement"); }
    engine::Entity& endMenu() { return named("EndMenu"); }
    std::optional<int> stored() { return world.store().find(kProgressKey); }
    int liveCount(const std::string& name) {
        int n = 0;
        for (const auto& e : world.entities())
            if (e->name() == name && !e->markedForRemoval() && !e->removed()) ++n;
        return n;
    }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    support::LogCapture log;
    support::HeadlessAds ads;
    support::TempDir data{"progress"};
    engine::World world{{.contentDir = progressContent(), .dataDir = data.path()}};
};

}  // namespace progress_test
