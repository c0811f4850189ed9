/*
 * Turns button presses into show-or-load calls on the ad Sdk and manages which client's event
 * handlers are live. A press shows an ad that is ready; otherwise it starts a load and returns.
 * setUp refreshes the ids, takes over the owner's entry in `holders` and registers the handlers.
 * The handlers are static, so they reach the Sdk through its instance, not through a client.
 */
#include "game/ads/ad_client.h"

#include "engine/log.h"

namespace {

constexpr const char* kBannerInstance = "defaultBanner";

// The client holding each owner's live handlers; main thread only.
AdClient* holders[2] = {nullptr, nullptr};

// The enum value is the index (Manager 0, Hero 1), so a new owner needs `holders` to grow too.
AdClient*& holderOf(AdOwner owner) { return holders[static_cast<int>(owner)]; }

}  // namespace

AdClient::AdClient(AdOwner owner) : ids_(configuredAdIds()), owner_(owner) {
    ids_.nativeBannerID.clear();
}

AdClient::~AdClient() {
    // A newer client may have taken the entry already; clearing it then would keep the next setUp
    // from finding the handlers to remove. The destructor of handlers_ removes this client's own.
    if (holderOf(owner_) == this) holderOf(owner_) = nullptr;
}

adnet::AdProperties AdClient::properties() {
    return {.testing = false,
            .appMuted = true,
            .underAgeOfConsent = false,
            .appVolume = 100,
            .maxAdContentRating = adnet::kContentRatingGeneral,
            .keywords = {"diagram", "league", "brambling"}};
}

void AdClient::setUp() {
    ids_ = configuredAdIds();
    const adnet::AdProperties props = properties();
    ad_ = &adnet::Sdk::instance();
    AdClient*& holder = holderOf(owner_);
    // The earlier client may still be alive, so its set is emptied here before the new one is
    // added.
    if (holder && holder != this) holder->handlers_ = AdHandlers();
    handlers_ = AdHandlers(*ad_);
    holder = this;
    // The network needs its properties once; every level start used to set it up again.
    if (!ad_->isInitialized()) ad_->initialize(props);
}

void AdClient::interstitialButton() {
    engine::logInfo("touch inst button -------------");
    if (sdk().isInterstitialReady()) {
        sdk().showInterstitial();
    } else {
        sdk().loadInterstitial(ids_.interstitialID);
    }
}

void AdClient::rewardedButton() {
    engine::logInfo("touch video button -------------");
    if (sdk().isRewardedVideoReady()) {
        sdk().showRewardedVideo();
    } else {
        sdk().loadRewardedVideo(ids_.videoID);
    }
}

void AdClient::rewardedButtonWithReward(const std::function<void()>& grant) {
    if (!sdk().isRewardedVideoReady()) {
        sdk().loadRewardedVideo(ids_.videoID);
        return;
    }
    sdk().showRewardedVideo();
    // `grant` must hold a callable: calling an empty std::function throws, here after the show
    // request.
    grant();
}

void AdClient::banner() const {
    adnet::Sdk::instance().showBanner(ids_.bannerID, adnet::BannerSize::SmartBanner,
                                      adnet::BannerPosition::BottomCentre, 0, kBannerInstance);
}

void AdClient::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    engine::logInfo("handler onAdmobEvent---" + eventName + "   " + msg);
    if (eventName == adnet::events::kAdLoaded) adnet::Sdk::instance().showInterstitial();
}

void AdClient::onBannerEvent(const std::string& eventName, const std::string& msg) {
    engine::logInfo("handler onAdmobBannerEvent---" + eventName + "   " + msg);
}

void AdClient::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    engine::logInfo("handler onRewardedVideoEvent---" + eventName + "  rewarded: " + msg);
}
