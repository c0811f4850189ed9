#pragma once

// A stand-in for the device's ad service. Loads finish by themselves after a delay
// and a shown ad covers the screen until the player closes it; in headless mode loads
// wait for completePendingLoads and a shown ad closes at once, so scripts never block.
// A load of a unit id that is not of the ad-unit form fails ("onAdFailedToLoad").
// Every event's message is the unit id it concerns.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "adnet/service.h"

namespace adnet {

struct SimulatedTimings {
    /// From a load request to "onAdLoaded" (not in headless mode).
    NetworkRunner::Clock::duration loadDelay = std::chrono::milliseconds(500);
    /// An interstitial's close button works after this long.
    NetworkRunner::Clock::duration interstitialClosableAfter = std::chrono::seconds(2);
    /// A rewarded video is watched to its end after this long ("onRewarded").
    NetworkRunner::Clock::duration rewardedVideoLength = std::chrono::seconds(5);
};

class SimulatedService final : public Service {
public:
    SimulatedService(ServiceHost& host, bool headless, SimulatedTimings timings);

    bool isReady(AdKind kind) const override;
    /// A load of a kind already in flight joins that load (one "onAdLoaded").
    void load(AdKind kind, const std::string& unitId) override;
    /// Does nothing unless one of that kind is ready and no ad covers the screen.
    void show(AdKind kind) override;
    /// A new request while the banner loads replaces it; a shown banner stays until
    /// its replacement has loaded.
    void showBanner(const BannerRequest& request) override;
    std::optional<AdCard> card() const override;
    bool close() override;
    BannerView banner() const override { return banner_; }
    void setReady(AdKind kind, bool ready) override;
    void completePendingLoads() override;

private:
    struct PendingLoad {
        std::uint64_t id;
        Channel channel;
        BannerRequest request;  // unitId for every channel, the rest for the banner
    };
    struct Showing {
        std::uint64_t id;
        AdKind kind;
        std::string unitId;
        NetworkRunner::Clock::time_point since;
        bool watched = false;
    };
    struct Loaded {
        bool ready = false;
        std::string unitId;
    };

    PendingLoad* pendingOn(Channel channel);
    void startLoad(Channel channel, const BannerRequest& request);
    void finishLoad(std::uint64_t id);
    void complete(const PendingLoad& load);
    void openCard(AdKind kind, const std::string& unitId);
    void finishVideo(std::uint64_t showingId);
    Loaded& loaded(AdKind kind) { return loaded_[static_cast<std::size_t>(kind)]; }
    const Loaded& loaded(AdKind kind) const { return loaded_[static_cast<std::size_t>(kind)]; }

    ServiceHost& host_;
    const bool headless_;
    const SimulatedTimings timings_;
    std::array<Loaded, 2> loaded_;
    std::vector<PendingLoad> pending_;
    std::optional<Showing> showing_;
    BannerView banner_;
    std::uint64_t nextId_ = 1;
};

}  // namespace adnet
