#pragma once

// The service behind the Sdk: what the device's ad service would do. The Sdk picks one
// (simulated, headless, off), serialises every call to it under one lock, and runs
// what the service schedules on the network thread under that same lock.

#include <functional>
#include <optional>
#include <string>

#include "adnet/ad_types.h"
#include "adnet/ad_view.h"
#include "adnet/network_runner.h"

namespace adnet {

/// The Sdk as a service sees it.
class ServiceHost {
public:
    /// Sends an event to every handler of `channel`, soon, from the network thread.
    virtual void deliver(Channel channel, std::string eventName, std::string message) = 0;
    /// Runs `task` on the network thread after `delay`, under the service lock. Dropped
    /// when the Sdk switches to another service first.
    virtual void schedule(NetworkRunner::Clock::duration delay, std::function<void()> task) = 0;

protected:
    ~ServiceHost() = default;
};

struct BannerRequest {
    std::string unitId;
    BannerSize size = BannerSize::SmartBanner;
    BannerPosition position = BannerPosition::BottomCentre;
    int verticalMargin = 0;
    std::string instanceName;
};

class Service {
public:
    virtual ~Service() = default;
    virtual bool isReady(AdKind kind) const = 0;
    virtual void load(AdKind kind, const std::string& unitId) = 0;
    virtual void show(AdKind kind) = 0;
    virtual void showBanner(const BannerRequest& request) = 0;
    virtual std::optional<AdCard> card() const = 0;
    /// The player pressed close; false when nothing can be closed now.
    virtual bool close() = 0;
    virtual BannerView banner() const = 0;
    /// Test hook: one loaded ad of that kind, or none.
    virtual void setReady(AdKind kind, bool ready) = 0;
    /// Test hook: finishes every load in flight now.
    virtual void completePendingLoads() = 0;
};

/// No device service: never ready; loads, shows and banners do nothing; no events.
class OffService final : public Service {
public:
    bool isReady(AdKind) const override { return false; }
    void load(AdKind, const std::string&) override {}
    void show(AdKind) override {}
    void showBanner(const BannerRequest&) override {}
    std::optional<AdCard> card() const override { return std::nullopt; }
    bool close() override { return false; }
    BannerView banner() const override { return {}; }
    void setReady(AdKind, bool) override {}
    void completePendingLoads() override {}
};

}  // namespace adnet
