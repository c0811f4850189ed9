#pragma once

// The ad client behaviour that AdManagerAdmob and the hero's PlayerMovement share: the
// five ids, the ad set-up, the interstitial, rewarded-video and banner buttons, and the
// three event handlers. Each component holds one AdClient and forwards to it.
//
// Each client holds one handler per channel while it lives, and a new client of the same
// owner (the next level's hero) takes over from the last one, so an event is logged once
// per live owner however many levels were started. The handlers are plain functions that
// touch no component and no game state, only the log (thread-safe) and the Sdk: they run
// on the network's thread, which may still be in one as its client goes.

#include <functional>
#include <string>

#include "adnet/sdk.h"
#include "engine/reflect.h"
#include "game/ads/ad_handlers.h"
#include "game/ads/ad_ids.h"

/// Who holds an ad client: each owner has one set of live handlers at a time.
enum class AdOwner { Manager, Hero };

class AdClient final {
public:
    /// The configured ids, with nativeBannerID empty until the set-up.
    explicit AdClient(AdOwner owner);
    /// Removes this client's handlers, if it still holds its owner's.
    ~AdClient();
    AdClient(const AdClient&) = delete;
    AdClient& operator=(const AdClient&) = delete;

    /// The ad set-up: the five ids again (nativeBannerID now the sample unit), a fresh
    /// properties record, the Sdk stored, the banner, interstitial and rewarded-video
    /// handlers added in place of the owner's earlier ones, then the Sdk initialised
    /// unless an earlier set-up of the process did.
    void setUp();

    /// Logs "touch inst button -------------", then shows a ready interstitial or
    /// loads one (shown by the interstitial handler once it has loaded).
    void interstitialButton();
    /// Logs "touch video button -------------", then shows a ready rewarded video or
    /// loads one (not shown when it has loaded; the next press shows it).
    void rewardedButton();
    /// No log line. With a rewarded video ready: shows it, then runs `grant` at once,
    /// whatever the player does with the video. Otherwise loads one; `grant` not run.
    void rewardedButtonWithReward(const std::function<void()>& grant);
    /// Asks the Sdk's instance (not the stored one: works before the set-up) for the
    /// bottom-centre smart banner "defaultBanner" with bannerID.
    void banner() const;

    /// The handlers as added to the channels.
    static void onInterstitialEvent(const std::string& eventName, const std::string& msg);
    static void onBannerEvent(const std::string& eventName, const std::string& msg);
    static void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);

    /// The properties every set-up hands to the Sdk.
    static adnet::AdProperties properties();

    const AdIds& ids() const { return ids_; }
    AdIds& ids() { return ids_; }
    /// The Sdk stored by the set-up; nullptr before it.
    adnet::Sdk* ad() const { return ad_; }

private:
    // The buttons need the stored Sdk; before the set-up they go to the instance itself
    // rather than fail, since a caller's first run may come before the client's.
    adnet::Sdk& sdk() const { return ad_ ? *ad_ : adnet::Sdk::instance(); }

    adnet::Sdk* ad_ = nullptr;
    AdIds ids_;
    AdOwner owner_;
    AdHandlers handlers_;
};

/// Registers the five ids of a component's AdClient as string fields, by their names.
template <class C>
void describeAdIds(engine::Reflect<C>& r, AdClient C::*client) {
    for (const auto& [name, field] : kAdIdFields) {
        r.template fieldAt<std::string>(name, [client, field = field](C& c) -> std::string& {
            return (c.*client).ids().*field;
        });
    }
}
