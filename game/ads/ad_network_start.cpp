#include "game/ads/ad_network_start.h"

#include "engine/log.h"
#include "game/ads/ad_ids.h"

void startAdNetwork(adnet::Network network, const std::filesystem::path& settingsFile) {
    adnet::Sdk::instance().useNetwork(network);
    AdSettingsRead settings = readAdSettings(settingsFile);
    if (!settings.error.empty()) engine::log(settings.error + " (using placeholder ids)");
    setConfiguredAdIds(std::move(settings.ids));
}
