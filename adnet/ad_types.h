#pragma once

// The vocabulary the game and the network share: channels, ad kinds, event names,
// the ad properties record and the banner parameters.

#include <string>
#include <vector>

namespace adnet {

/// The three event channels. Every event arrives on exactly one of them.
enum class Channel { Banner, Interstitial, RewardedVideo };

/// Full-screen ad kinds (the banner is not one: it never covers the screen).
enum class AdKind { Interstitial, RewardedVideo };

inline Channel channelOf(AdKind kind) {
    return kind == AdKind::Interstitial ? Channel::Interstitial : Channel::RewardedVideo;
}

/// Event names, exactly as handlers receive them (compared case-sensitively).
namespace events {
inline constexpr const char* kAdLoaded = "onAdLoaded";
inline constexpr const char* kAdFailedToLoad = "onAdFailedToLoad";
inline constexpr const char* kAdOpened = "onAdOpened";
inline constexpr const char* kAdClosed = "onAdClosed";
/// A rewarded video was watched to its end (rewarded-video channel only).
inline constexpr const char* kRewarded = "onRewarded";
}  // namespace events

/// The network's general-audience content rating.
inline constexpr const char* kContentRatingGeneral = "G";

/// Settings handed to Sdk::initialize, in the network's own order.
struct AdProperties {
    bool testing = false;
    /// Ads play without sound.
    bool appMuted = false;
    bool underAgeOfConsent = false;
    /// Percent, 0-100.
    int appVolume = 100;
    /// Highest content rating of the ads served ("G", "PG", "T", "MA").
    std::string maxAdContentRating;
    std::vector<std::string> keywords;

    friend bool operator==(const AdProperties&, const AdProperties&) = default;
};

/// Smart banner: full screen width, height chosen by the network.
enum class BannerSize { SmartBanner };

/// Where the banner sits, relative to the screen edges.
enum class BannerPosition { BottomCentre };

}  // namespace adnet
