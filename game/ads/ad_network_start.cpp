/*
 * Selects the network, then stores the ids read from the content as the configured ones; it has to
 * run before the first ad client takes its ids.
 */
#include "game/ads/ad_network_start.h"

#include "engine/log.h"
#include "game/ads/ad_ids.h"

void startAdNetwork(adnet::Network network, const engine::ContentFiles& content) {
    adnet::Sdk::instance().useNetwork(network);
    AdSettingsRead settings = readAdSettings(content, "ads.json");
    if (!settings.error.empty()) engine::log(settings.error + " (using placeholder ids)");
    setConfiguredAdIds(std::move(settings.ids));
}
