/*
 * Keeps one ad manager across scene loads and passes ad requests on to its client. onCreate
 * settles which copy stays and onStart sets the client up. The static request functions go through
 * `instance` to the member functions that are also registered by name.
 */
#include "game/ads/ad_manager_admob.h"

#include <cassert>

#include "engine/world.h"

engine::Handle<AdManagerAdmob> AdManagerAdmob::instance;

SB_REGISTER(AdManagerAdmob)
void AdManagerAdmob::describe(engine::Reflect<AdManagerAdmob>& r) {
    describeAdIds(r, &AdManagerAdmob::ad_);
    r.method("ThisVideoAd", &AdManagerAdmob::ThisVideoAd)
        .method("ThisRewardAd", &AdManagerAdmob::ThisRewardAd)
        .method("ThisBannerAd", &AdManagerAdmob::ThisBannerAd);
    r.staticField("instance", &AdManagerAdmob::instance);
}

void AdManagerAdmob::onCreate() {
    // Coming back to a scene that holds a manager creates another copy; `instance` still refers to
    // the kept one, so the copy goes and the client in use keeps its state.
    if (instance) {
        world().destroy(entity());
        return;
    }
    assert(!entity().parent() && "put AdManagerAdmob on a root entity: only roots outlive a load");
    instance = this;
    world().keepAcrossLoads(entity());
}

void AdManagerAdmob::onStart() { ad_.setUp(); }

void AdManagerAdmob::ThisVideoAd() { ad_.interstitialButton(); }

void AdManagerAdmob::ThisRewardAd() { ad_.rewardedButton(); }

void AdManagerAdmob::ThisBannerAd() { ad_.banner(); }

void AdManagerAdmob::requestInterstitial() {
    if (instance) instance->ThisVideoAd();
}

void AdManagerAdmob::requestRewarded() {
    if (instance) instance->ThisRewardAd();
}

void AdManagerAdmob::requestBanner() {
    if (instance) instance->ThisBannerAd();
}
