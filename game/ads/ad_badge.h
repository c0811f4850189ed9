#pragma once

#include <string>

#include "engine/reflect.h"

/// The "AD" mark on a button that shows an ad. Without an ad network (--ads off) there is
/// no ad to mark: the mark hides, or a label that carries it reads `textWithoutAds`.
class AdBadge final : public engine::Component {
    SB_COMPONENT(AdBadge)
public:
    void onStart() override;

    /// Empty: the mark's entity hides. Otherwise the Text on it reads this instead.
    std::string textWithoutAds;
};
