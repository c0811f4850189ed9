#pragma once

#include <gtest/gtest.h>

#include "adnet/recorder.h"
#include "adnet/sdk.h"

namespace adnet_test {

inline constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000001";
inline constexpr const char* kOtherUnit = "ca-app-pub-0000000000000000/0000000002";

/// A fresh Sdk on the given network with one recording handler per channel.
class SdkTest : public ::testing::Test {
protected:
    explicit SdkTest(adnet::Network network = adnet::Network::Headless,
                     adnet::SimulatedTimings timings = {}) {
        sdk.resetForTests();
        sdk.useNetwork(network, timings);
        recorder.listen(sdk);
    }
    ~SdkTest() override { sdk.resetForTests(); }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    Recorder recorder;
};

}  // namespace adnet_test
