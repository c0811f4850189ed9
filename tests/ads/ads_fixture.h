#pragma once

// A World with the headless network behind a fresh Sdk, known ad ids, and the log
// captured (log lines may come from the network thread).

#include <gtest/gtest.h>

#include <string>

#include "adnet/sdk.h"
#include "engine/world.h"
#include "game/ads/ad_ids.h"
#include "game/ads/ad_manager_admob.h"
#include "support/log_capture.h"

namespace ads_test {

/// Ids unlike the placeholders, to see that the client reads the configured ones.
inline AdIds testIds() {
    return {"ca-app-pub-1111111111111111~2222222222", "ca-app-pub-1111111111111111/0000000011",
            "ca-app-pub-1111111111111111/0000000012", "ca-app-pub-1111111111111111/0000000013",
            "ca-app-pub-3940256099942544/0000000014"};
}

class AdsTest : public ::testing::Test {
protected:
    explicit AdsTest(adnet::Network network = adnet::Network::Headless) {
        sdk.resetForTests();
        sdk.useNetwork(network);
        setConfiguredAdIds(testIds());
    }
    ~AdsTest() override {
        sdk.resetForTests();  // before the log capture goes
        setConfiguredAdIds(placeholderAdIds());
    }

    /// An ad manager on a root entity; its set-up runs with the next frame.
    AdManagerAdmob& addManager(const std::string& name = "AdManager") {
        return world.createEntity(name).add<AdManagerAdmob>();
    }
    void frame() { world.frame(1.0f / 60.0f); }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    support::LogCapture log;
    engine::World world;
};

}  // namespace ads_test
