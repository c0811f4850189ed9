#pragma once

// The game's only door to the ad network: one instance per process, three event
// channels, initialisation, readiness, loads and shows, and a banner. Every call may
// come from any thread; events reach the handlers on the network's own thread, one at
// a time, in the order they happened. Handlers may call back into the Sdk.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "adnet/ad_types.h"
#include "adnet/ad_view.h"
#include "adnet/network_runner.h"
#include "adnet/service.h"
#include "adnet/simulated_service.h"

namespace adnet {

/// Which service stands behind the Sdk.
enum class Network {
    /// Loads finish by themselves; shown ads cover the screen until closed (play).
    Simulated,
    /// Simulated, but loads wait for completePendingLoads and shown ads close at once.
    Headless,
    /// No ad service: never ready, nothing happens, no events.
    Off,
};

/// Calls the game made since the start (or the last resetForTests), and handlers held.
struct SdkStats {
    int inits = 0;
    int bannerHandlers = 0;
    int interstitialHandlers = 0;
    int rewardedHandlers = 0;
    int interstitialLoads = 0;
    int rewardedLoads = 0;
    int interstitialShows = 0;
    int rewardedShows = 0;
    int banners = 0;
};

class Sdk final : private ServiceHost {
public:
    /// (event name, message); see adnet::events for the names.
    using Handler = std::function<void(const std::string& eventName, const std::string& message)>;

    /// The process's single instance, the same on every call; the first call starts
    /// the network thread with the simulated service.
    static Sdk& instance();

    // --- The game's calls ---------------------------------------------------------
    /// Names one added handler; never reused within the process.
    using HandlerId = std::uint64_t;

    /// Adds a handler for every later event of `channel`, until it is removed.
    HandlerId addHandler(Channel channel, Handler handler);
    /// Removes a handler; unknown ids are ignored. An event being handled at this moment
    /// on the network thread may still reach it once, so a handler must not reach
    /// anything its remover frees.
    void removeHandler(HandlerId id);
    /// May be called again; the latest properties hold.
    void initialize(const AdProperties& properties);
    /// initialize has been called (since the start or the last resetForTests).
    bool isInitialized() const;
    /// True only when one has loaded and can be shown now.
    bool isInterstitialReady() const;
    bool isRewardedVideoReady() const;
    /// Returns at once; "onAdLoaded" (or "onAdFailedToLoad") follows on the channel.
    void loadInterstitial(const std::string& unitId);
    void loadRewardedVideo(const std::string& unitId);
    /// Shows the ready ad full screen and returns at once; does nothing when none is ready.
    void showInterstitial();
    void showRewardedVideo();
    /// Shows a banner under `instanceName` once it has loaded; returns at once.
    /// `verticalMargin` in pixels from the screen edge.
    void showBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                    int verticalMargin, const std::string& instanceName);

    // --- The front end's view ---------------------------------------------------------
    /// An ad covers the screen: the game's frame loop waits until it closes.
    bool isCovering() const;
    /// The ad covering the screen, to draw as a card; empty when none.
    std::optional<AdCard> card() const;
    /// The player pressed the card's close button. False when the card cannot be
    /// closed yet (or none is shown).
    bool close();
    BannerView banner() const;

    // --- Set-up (app) ---------------------------------------------------------------------
    /// Switches the service; what the old one had loaded or scheduled is dropped.
    /// Call it before the game's first ad call.
    void useNetwork(Network network, SimulatedTimings timings = {});
    Network network() const;

    // --- Console and test hooks -------------------------------------------------------------
    /// The simulated network has one loaded of that kind, or none (no event).
    void setReady(AdKind kind, bool ready);
    /// Finishes every load in flight now; returns once their handlers (and what those
    /// caused) have run. Not from a handler.
    void completePendingLoads();
    /// Sends an event on `channel` from the network thread; returns once handled.
    /// Not from a handler.
    void deliverAndWait(Channel channel, const std::string& eventName, const std::string& message);
    /// Returns once every event sent so far has been handled. Not from a handler.
    void waitUntilIdle();
    /// The game's frame loop calls it once a frame: where the network has no thread of
    /// its own (a browser page), the tasks that are due run here; elsewhere it does nothing.
    void serveDue() { thread_.serveDue(); }
    SdkStats stats() const;
    /// The properties of the latest initialize, if any.
    std::optional<AdProperties> properties() const;
    /// Tests only: drops handlers, counters, properties and everything the service
    /// holds, and goes back to the simulated service with default timings. The game
    /// never calls it: its handlers are meant to live as long as the process.
    void resetForTests();

private:
    Sdk();
    ~Sdk();

    void deliver(Channel channel, std::string eventName, std::string message) override;
    void schedule(NetworkRunner::Clock::duration delay, std::function<void()> task) override;
    void dispatch(Channel channel, const std::string& eventName, const std::string& message);
    void replaceService(Network network, SimulatedTimings timings);

    mutable std::mutex mutex_;  // service, stats, properties
    std::unique_ptr<Service> service_;
    Network network_ = Network::Simulated;
    std::uint64_t generation_ = 0;  // bumped with each service switch
    SdkStats stats_;
    std::optional<AdProperties> properties_;

    struct Added {
        HandlerId id;
        std::shared_ptr<const Handler> handler;
    };
    mutable std::mutex handlersMutex_;
    std::array<std::vector<Added>, 3> handlers_;
    HandlerId nextHandlerId_ = 1;

    NetworkRunner thread_;  // last: stops before the members its tasks use go away
};

}  // namespace adnet
