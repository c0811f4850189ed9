#pragma once

#include "engine/handle.h"
#include "engine/reflect.h"
#include "game/ads/ad_client.h"

/// The game's one ad manager: survives scene loads and serves the banner, interstitial
/// and rewarded-video requests of every other component. Put it on a root entity of
/// every scene that may start first; copies in later scenes remove themselves.
class AdManagerAdmob final : public engine::Component {
    SB_COMPONENT(AdManagerAdmob)
public:
    /// The single live ad manager; empty before the first one is created and once its
    /// entity is gone. Callers may assume it is set.
    static engine::Handle<AdManagerAdmob> instance;

    /// The single-instance check: a second manager removes its own entity and does
    /// nothing else; the first becomes `instance` and is kept across loads.
    void onCreate() override;
    /// The ad set-up.
    void onStart() override;

    /// Interstitial: shows a ready one, else loads one that shows once loaded.
    void ThisVideoAd();
    /// Rewarded video without reward: shows a ready one, else loads one.
    void ThisRewardAd();
    /// The banner at the bottom centre; works before the set-up.
    void ThisBannerAd();

    // The callers' way in. With no manager alive (a scene started on its own in a
    // test or a tool) the request is skipped rather than reaching an empty handle.
    static void requestInterstitial();
    static void requestRewarded();
    static void requestBanner();

private:
    AdClient ad_{AdOwner::Manager};
};
