#pragma once

#include <array>

#include "adnet/sdk.h"

/// The three event handlers of one ad client, added together and removed together when
/// this set is replaced or destroyed, so no handler outlives the client that added it.
class AdHandlers final {
public:
    AdHandlers() = default;
    /// Adds the ad client's banner, interstitial and rewarded-video handlers to `sdk`.
    explicit AdHandlers(adnet::Sdk& sdk);
    ~AdHandlers();

    AdHandlers(AdHandlers&& other) noexcept;
    AdHandlers& operator=(AdHandlers&& other) noexcept;
    AdHandlers(const AdHandlers&) = delete;
    AdHandlers& operator=(const AdHandlers&) = delete;

private:
    void remove();

    adnet::Sdk* sdk_ = nullptr;
    std::array<adnet::Sdk::HandlerId, 3> ids_{};
};
