/*
 * Checks the ad network once, at start, then leaves the mark alone, deactivates its entity or
 * swaps its text.
 */
#include "game/ads/ad_badge.h"

#include "adnet/sdk.h"
#include "engine/entity.h"
#include "engine/ui/button.h"

SB_REGISTER(AdBadge)
void AdBadge::describe(engine::Reflect<AdBadge>& r) {
    r.field("textWithoutAds", &AdBadge::textWithoutAds);
}

void AdBadge::onStart() {
    if (adnet::Sdk::instance().network() != adnet::Network::Off) return;
    if (textWithoutAds.empty()) {
        entity().setActive(false);
    } else if (auto* label = entity().get<engine::Text>()) {
        // Without a Text on the entity, the mark stays as it was.
        label->text = textWithoutAds;
    }
}
