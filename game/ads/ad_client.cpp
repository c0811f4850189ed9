#include "game/ads/ad_client.h"

#include "engine/log.h"

namespace {

constexpr const char* kBannerInstance = "defaultBanner";

}  // namespace

AdClient::AdClient() : ids_(configuredAdIds()) { ids_.nativeBannerID.clear(); }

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
    ad_->addHandler(adnet::Channel::Banner, &AdClient::onBannerEvent);
    ad_->addHandler(adnet::Channel::Interstitial, &AdClient::onInterstitialEvent);
    ad_->addHandler(adnet::Channel::RewardedVideo, &AdClient::onRewardedVideoEvent);
    ad_->initialize(props);
}

void AdClient::interstitialButton() {
    engine::log("touch inst button -------------");
    if (sdk().isInterstitialReady()) {
        sdk().showInterstitial();
    } else {
        sdk().loadInterstitial(ids_.interstitialID);
    }
}

void AdClient::rewardedButton() {
    engine::log("touch video button -------------");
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
    grant();
}

void AdClient::banner() const {
    adnet::Sdk::instance().showBanner(ids_.bannerID, adnet::BannerSize::SmartBanner,
                                      adnet::BannerPosition::BottomCentre, 0, kBannerInstance);
}

void AdClient::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    engine::log("handler onAdmobEvent---" + eventName + "   " + msg);
    if (eventName == adnet::events::kAdLoaded) adnet::Sdk::instance().showInterstitial();
}

void AdClient::onBannerEvent(const std::string& eventName, const std::string& msg) {
    engine::log("handler onAdmobBannerEvent---" + eventName + "   " + msg);
}

void AdClient::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    engine::log("handler onRewardedVideoEvent---" + eventName + "  rewarded: " + msg);
}
