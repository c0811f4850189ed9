/*
 * Ties three ad callbacks to the life of a movable owner. A non-null sdk_ means the stored ids
 * still have to be removed; a move takes the pointer and leaves null behind, so the handlers are
 * removed once, by the last holder.
 */
#include "game/ads/ad_handlers.h"

#include <utility>

#include "game/ads/ad_client.h"

AdHandlers::AdHandlers(adnet::Sdk& sdk)
    : sdk_(&sdk),
      ids_{sdk.addHandler(adnet::Channel::Banner, &AdClient::onBannerEvent),
           sdk.addHandler(adnet::Channel::Interstitial, &AdClient::onInterstitialEvent),
           sdk.addHandler(adnet::Channel::RewardedVideo, &AdClient::onRewardedVideoEvent)} {}

AdHandlers::~AdHandlers() { remove(); }

AdHandlers::AdHandlers(AdHandlers&& other) noexcept
    : sdk_(std::exchange(other.sdk_, nullptr)), ids_(other.ids_) {}

AdHandlers& AdHandlers::operator=(AdHandlers&& other) noexcept {
    if (this != &other) {
        // The handlers held so far go first: once ids_ is overwritten, nothing could remove them.
        remove();
        sdk_ = std::exchange(other.sdk_, nullptr);
        ids_ = other.ids_;
    }
    return *this;
}

void AdHandlers::remove() {
    if (!sdk_) return;
    for (const adnet::Sdk::HandlerId id : ids_) sdk_->removeHandler(id);
    sdk_ = nullptr;
}
