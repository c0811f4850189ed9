/*
 * Maps the run's options and the kind of front end to the World's options and to the choice of ad
 * network.
 */
#include "app/game_start.h"

#include "adnet/sdk.h"
#include "game/ads/ad_network_start.h"

namespace app {

engine::WorldOptions worldOptionsFor(const AppOptions& options, FrontEnd frontEnd) {
    return {options.contentDir, options.dataDir, options.watch, frontEnd == FrontEnd::Window};
}

namespace {
// Off is tested first, so a headless run with ads off gets no network either.
adnet::Network adNetworkFor(AdsMode ads, FrontEnd frontEnd) {
    if (ads == AdsMode::Off) return adnet::Network::Off;
    return frontEnd == FrontEnd::Headless ? adnet::Network::Headless : adnet::Network::Simulated;
}
}  // namespace

void startAds(const AppOptions& options, const engine::ContentFiles& content, FrontEnd frontEnd) {
    startAdNetwork(adNetworkFor(options.ads, frontEnd), content);
}

}  // namespace app
