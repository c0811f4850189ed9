#pragma once

// What the front end reads to draw the network's ads: the full-screen card and the
// banner bar. Plain snapshots; nothing here changes the network.

#include <optional>
#include <string>

#include "adnet/ad_types.h"

namespace adnet {

/// A full-screen ad covering the game.
struct AdCard {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
    /// Seconds since the ad opened.
    double secondsShown = 0.0;
    /// The close button works now: an interstitial after its wait, a rewarded video
    /// at any time (closing it early forfeits the reward).
    bool closable = false;
    /// Interstitial: seconds until it can be closed. Rewarded video: seconds left of
    /// the video, the countdown to draw. 0 once passed.
    double secondsLeft = 0.0;
    /// Rewarded video watched to its end ("onRewarded" sent).
    bool watched = false;
};

/// The banner bar as it stands.
struct BannerView {
    /// A banner has loaded and is on screen.
    bool shown = false;
    std::string instanceName;
    std::string unitId;
    BannerSize size = BannerSize::SmartBanner;
    BannerPosition position = BannerPosition::BottomCentre;
    /// Pixels between the banner and its screen edge.
    int verticalMargin = 0;
};

}  // namespace adnet
