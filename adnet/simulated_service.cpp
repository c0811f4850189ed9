/*
 * Plays an ad service from state in memory. A load waits in pending_, then fills the ready slot of
 * its kind or the banner; show empties that slot and, outside headless mode, keeps the ad in
 * showing_ until close. Timed steps carry an id, so one whose load or showing has gone does
 * nothing. There is no lock here: the host must serialise the calls and run scheduled tasks under
 * the same lock.
 */
#include "adnet/simulated_service.h"

#include <algorithm>

#include "adnet/ad_unit_id.h"

namespace adnet {
namespace {

double seconds(NetworkRunner::Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

SimulatedService::SimulatedService(ServiceHost& host, bool headless, SimulatedTimings timings)
    : host_(host), headless_(headless), timings_(timings) {}

bool SimulatedService::isReady(AdKind kind) const { return loaded(kind).ready; }

void SimulatedService::load(AdKind kind, const std::string& unitId) {
    BannerRequest request;
    request.unitId = unitId;
    startLoad(channelOf(kind), request);
}

void SimulatedService::showBanner(const BannerRequest& request) {
    if (PendingLoad* inFlight = pendingOn(Channel::Banner)) {
        // The load keeps its id and timer, so the newer banner arrives on the first one's
        // schedule: asked for at 0 ms and again at 300 ms, with a 500 ms delay, it loads at 500
        // ms, not 800, with one event.
        inFlight->request = request;
        return;
    }
    startLoad(Channel::Banner, request);
}

// The pointer is good only until pending_ next changes. startLoad keeps at most one load per
// channel, so the first match is the only one.
SimulatedService::PendingLoad* SimulatedService::pendingOn(Channel channel) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [channel](const PendingLoad& p) { return p.channel == channel; });
    return it == pending_.end() ? nullptr : &*it;
}

void SimulatedService::startLoad(Channel channel, const BannerRequest& request) {
    // A second full-screen load is dropped even if it names another unit id; the first id is the
    // one loaded.
    if (pendingOn(channel)) return;
    const std::uint64_t id = nextId_++;
    pending_.push_back({id, channel, request});
    if (!headless_) host_.schedule(timings_.loadDelay, [this, id] { finishLoad(id); });
}

void SimulatedService::finishLoad(std::uint64_t id) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [id](const PendingLoad& p) { return p.id == id; });
    if (it == pending_.end()) return;  // already finished by completePendingLoads
    // Copied because the erase invalidates the entry the iterator points to.
    const PendingLoad load = *it;
    pending_.erase(it);
    complete(load);
}

void SimulatedService::completePendingLoads() {
    const std::vector<PendingLoad> loads = std::move(pending_);
    // Leaves the list empty for certain, whatever state the move left it in.
    pending_.clear();
    for (const PendingLoad& load : loads) complete(load);
}

void SimulatedService::complete(const PendingLoad& load) {
    const std::string& unitId = load.request.unitId;
    // Checked before any state changes, so a failed load leaves an earlier ready ad or shown
    // banner in place. The message here is a sentence quoting the id, not the bare id.
    if (!isAdUnitId(unitId)) {
        host_.deliver(load.channel, events::kAdFailedToLoad,
                      "malformed ad unit id \"" + unitId + "\"");
        return;
    }
    if (load.channel == Channel::Banner) {
        banner_ = {true,
                   load.request.instanceName,
                   unitId,
                   load.request.size,
                   load.request.position,
                   load.request.verticalMargin};
    } else {
        const AdKind kind =
            load.channel == Channel::Interstitial ? AdKind::Interstitial : AdKind::RewardedVideo;
        // Each kind has one slot, so a new load replaces an ad that was ready but not shown.
        loaded(kind) = {true, unitId};
    }
    host_.deliver(load.channel, events::kAdLoaded, unitId);
}

// Only the flag changes; the ad's events will carry whatever unit id the slot already holds.
void SimulatedService::setReady(AdKind kind, bool ready) { loaded(kind).ready = ready; }

void SimulatedService::show(AdKind kind) {
    if (!loaded(kind).ready || showing_) return;
    const std::string unitId = loaded(kind).unitId;
    // Showing uses the ad up, so another show needs another load. The id was copied first because
    // this clears it.
    loaded(kind) = {};
    const Channel channel = channelOf(kind);
    if (!headless_) {
        openCard(kind, unitId);
        return;
    }
    host_.deliver(channel, events::kAdOpened, unitId);
    if (kind == AdKind::RewardedVideo) host_.deliver(channel, events::kRewarded, unitId);
    host_.deliver(channel, events::kAdClosed, unitId);
}

void SimulatedService::openCard(AdKind kind, const std::string& unitId) {
    const std::uint64_t id = nextId_++;
    showing_ = Showing{id, kind, unitId, NetworkRunner::Clock::now()};
    host_.deliver(channelOf(kind), events::kAdOpened, unitId);
    if (kind == AdKind::RewardedVideo) {
        host_.schedule(timings_.rewardedVideoLength, [this, id] { finishVideo(id); });
    }
}

// The id keeps an old timer from rewarding a later video: if one is closed at 1 s and another
// opens at 2 s, the first one's timer at 5 s finds a different id.
void SimulatedService::finishVideo(std::uint64_t showingId) {
    if (!showing_ || showing_->id != showingId || showing_->watched) return;  // closed or done
    showing_->watched = true;
    host_.deliver(Channel::RewardedVideo, events::kRewarded, showing_->unitId);
}

std::optional<AdCard> SimulatedService::card() const {
    if (!showing_) return std::nullopt;
    AdCard card;
    card.kind = showing_->kind;
    card.unitId = showing_->unitId;
    const auto shown = NetworkRunner::Clock::now() - showing_->since;
    card.secondsShown = seconds(shown);
    const auto wait = showing_->kind == AdKind::Interstitial ? timings_.interstitialClosableAfter
                                                             : timings_.rewardedVideoLength;
    // For an interstitial with a 2 s wait, 0.5 s shown leaves 1.5; from 2 s on, the result is held
    // at exactly 0.
    card.secondsLeft = std::max(0.0, seconds(wait - shown));
    card.watched = showing_->watched;
    card.closable = showing_->kind == AdKind::RewardedVideo || shown >= wait;
    return card;
}

bool SimulatedService::close() {
    const std::optional<AdCard> now = card();
    if (!now || !now->closable) return false;
    // The video may have ended a moment before its scheduled end ran.
    if (now->kind == AdKind::RewardedVideo && now->secondsLeft == 0.0) finishVideo(showing_->id);
    host_.deliver(channelOf(now->kind), events::kAdClosed, now->unitId);
    showing_.reset();
    return true;
}

}  // namespace adnet
