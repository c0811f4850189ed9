#pragma once

#include "adnet/sdk.h"

namespace support {

/// The process's ad network made fresh and headless while it lives, and reset when it goes
/// (tests share the one Sdk). Declare it before the World it serves, so the world goes first.
class HeadlessAds final {
public:
    HeadlessAds() {
        adnet::Sdk::instance().resetForTests();
        adnet::Sdk::instance().useNetwork(adnet::Network::Headless);
    }
    ~HeadlessAds() { adnet::Sdk::instance().resetForTests(); }
    HeadlessAds(const HeadlessAds&) = delete;
    HeadlessAds& operator=(const HeadlessAds&) = delete;
};

}  // namespace support
