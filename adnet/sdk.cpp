/*
 * Passes the game's calls to the current service and carries the service's events back to the
 * handlers through the runner's queue. mutex_ covers the service, counters and properties,
 * handlersMutex_ the handler lists; the two are not held together, and neither is held while a
 * handler runs. That is what lets a handler call back in without deadlock.
 */
#include "adnet/sdk.h"

#include <cassert>

namespace adnet {
namespace {

// Follows the enum's order: Banner 0, Interstitial 1, RewardedVideo 2. A new channel needs a
// larger handlers_ array.
std::size_t slot(Channel channel) { return static_cast<std::size_t>(channel); }

}  // namespace

Sdk& Sdk::instance() {
    static Sdk sdk;
    return sdk;
}

// Needs no lock: nobody else has the object yet, and the runner has no task that could reach it.
Sdk::Sdk() { replaceService(Network::Simulated, {}); }

Sdk::~Sdk() = default;

// --- The game's calls ------------------------------------------------------------------

Sdk::HandlerId Sdk::addHandler(Channel channel, Handler handler) {
    assert(handler && "an empty handler would fail on the first event");
    std::lock_guard lock(handlersMutex_);
    const HandlerId id = nextHandlerId_++;
    // Held through a shared pointer, so the copy of the list made in dispatch keeps a handler
    // alive even if it is removed during the event.
    handlers_[slot(channel)].push_back({id, std::make_shared<const Handler>(std::move(handler))});
    return id;
}

void Sdk::removeHandler(HandlerId id) {
    std::lock_guard lock(handlersMutex_);
    // The id does not tell its channel, so every list is searched.
    for (auto& list : handlers_) std::erase_if(list, [id](const Added& a) { return a.id == id; });
}

void Sdk::initialize(const AdProperties& properties) {
    std::lock_guard lock(mutex_);
    ++stats_.inits;
    // The properties are only recorded here; the service is not told about them.
    properties_ = properties;
}

bool Sdk::isInitialized() const {
    std::lock_guard lock(mutex_);
    return properties_.has_value();
}

bool Sdk::isInterstitialReady() const {
    std::lock_guard lock(mutex_);
    return service_->isReady(AdKind::Interstitial);
}

bool Sdk::isRewardedVideoReady() const {
    std::lock_guard lock(mutex_);
    return service_->isReady(AdKind::RewardedVideo);
}

void Sdk::loadInterstitial(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    // Counts the call, not the load: one that joins a load in flight is counted too.
    ++stats_.interstitialLoads;
    service_->load(AdKind::Interstitial, unitId);
}

void Sdk::loadRewardedVideo(const std::string& unitId) {
    std::lock_guard lock(mutex_);
    ++stats_.rewardedLoads;
    service_->load(AdKind::RewardedVideo, unitId);
}

void Sdk::showInterstitial() {
    std::lock_guard lock(mutex_);
    // Counted even when nothing is ready and the service shows no ad.
    ++stats_.interstitialShows;
    service_->show(AdKind::Interstitial);
}

void Sdk::showRewardedVideo() {
    std::lock_guard lock(mutex_);
    ++stats_.rewardedShows;
    service_->show(AdKind::RewardedVideo);
}

void Sdk::showBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                     int verticalMargin, const std::string& instanceName) {
    std::lock_guard lock(mutex_);
    ++stats_.banners;
    // The values fill BannerRequest by position, so they must stay in the order of its fields.
    service_->showBanner({unitId, size, position, verticalMargin, instanceName});
}

// --- The front end's view -------------------------------------------------------------------

bool Sdk::isCovering() const { return card().has_value(); }

std::optional<AdCard> Sdk::card() const {
    std::lock_guard lock(mutex_);
    return service_->card();
}

bool Sdk::close() {
    std::lock_guard lock(mutex_);
    return service_->close();
}

BannerView Sdk::banner() const {
    std::lock_guard lock(mutex_);
    return service_->banner();
}

// --- Set-up ---------------------------------------------------------------------------------

void Sdk::useNetwork(Network network, SimulatedTimings timings) {
    std::lock_guard lock(mutex_);
    replaceService(network, timings);
}

Network Sdk::network() const {
    std::lock_guard lock(mutex_);
    return network_;
}

// The caller holds mutex_, except in the constructor. Raising the generation cancels what the old
// service scheduled: a load timer made under generation 1 finds 2 and does nothing. Events already
// handed to deliver carry no generation and still reach the handlers.
void Sdk::replaceService(Network network, SimulatedTimings timings) {
    ++generation_;
    network_ = network;
    if (network == Network::Off) {
        service_ = std::make_unique<OffService>();
    } else {
        // The base class is private, so the conversion to ServiceHost is made here, where it is
        // accessible, and not inside make_unique.
        ServiceHost& host = *this;
        service_ = std::make_unique<SimulatedService>(host, network == Network::Headless, timings);
    }
}

// --- Console and test hooks ----------------------------------------------------------------------

void Sdk::setReady(AdKind kind, bool ready) {
    std::lock_guard lock(mutex_);
    service_->setReady(kind, ready);
}

void Sdk::completePendingLoads() {
    {
        std::lock_guard lock(mutex_);
        service_->completePendingLoads();
    }
    // Waits with mutex_ released, because the tasks being waited for may need it, as may the
    // handlers they call.
    thread_.drain();
}

void Sdk::deliverAndWait(Channel channel, const std::string& eventName,
                         const std::string& message) {
    deliver(channel, eventName, message);
    thread_.drain();
}

void Sdk::waitUntilIdle() { thread_.drain(); }

SdkStats Sdk::stats() const {
    SdkStats stats;
    {
        std::lock_guard lock(mutex_);
        stats = stats_;
    }
    std::lock_guard lock(handlersMutex_);
    // The handler counts in stats_ stay 0; the real figures are the list sizes at this moment.
    stats.bannerHandlers = static_cast<int>(handlers_[slot(Channel::Banner)].size());
    stats.interstitialHandlers = static_cast<int>(handlers_[slot(Channel::Interstitial)].size());
    stats.rewardedHandlers = static_cast<int>(handlers_[slot(Channel::RewardedVideo)].size());
    return stats;
}

std::optional<AdProperties> Sdk::properties() const {
    std::lock_guard lock(mutex_);
    return properties_;
}

void Sdk::resetForTests() {
    // Stop what is queued, let a running task finish, then drop what it queued.
    thread_.dropWaiting();
    thread_.drain();
    thread_.dropWaiting();
    {
        std::lock_guard lock(handlersMutex_);
        // nextHandlerId_ is not reset, so an id kept from before the reset cannot remove a handler
        // added after it.
        for (auto& list : handlers_) list.clear();
    }
    std::lock_guard lock(mutex_);
    stats_ = {};
    properties_.reset();
    replaceService(Network::Simulated, {});
}

// --- Delivery ---------------------------------------------------------------------------------

void Sdk::deliver(Channel channel, std::string eventName, std::string message) {
    // With zero delay the event runs as soon as the queue reaches it. Events sent one after
    // another keep their order, as the sequence number settles equal due times. Posting, rather
    // than calling the handlers here, matters because the service calls this under mutex_.
    thread_.post({}, [this, channel, eventName = std::move(eventName),
                      message = std::move(message)] { dispatch(channel, eventName, message); });
}

void Sdk::schedule(NetworkRunner::Clock::duration delay, std::function<void()> task) {
    // Called under mutex_ by the service; the task runs under it too, unless the
    // service was replaced meanwhile (the task would reach a destroyed one).
    thread_.post(delay, [this, generation = generation_, task = std::move(task)] {
        std::lock_guard lock(mutex_);
        // Compared under the same lock that replaceService runs under, so the service cannot be
        // swapped between the check and the task.
        if (generation == generation_) task();
    });
}

void Sdk::dispatch(Channel channel, const std::string& eventName, const std::string& message) {
    std::vector<Added> handlers;
    {
        // A copy: handlers may add or remove handlers or call back into the Sdk.
        std::lock_guard lock(handlersMutex_);
        handlers = handlers_[slot(channel)];
    }
    // Handlers run in the order they were added. One added during this event is not in the copy
    // and first hears the next event.
    for (const Added& added : handlers) (*added.handler)(eventName, message);
}

}  // namespace adnet
