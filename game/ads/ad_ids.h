#pragma once

// The five ad network ids of the game. They are settings of the ad account and of the
// build, read once at start from content/ads.json; the repository ships placeholders
// of the documented forms only.

#include <array>
#include <string>
#include <string_view>
#include <utility>

struct AdIds {
    /// "ca-app-pub-" + 16-digit publisher number + "~" + 10-digit application number.
    std::string appID;
    /// "ca-app-pub-" + the same publisher number + "/" + 10-digit unit number.
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    /// The ad network's published sample unit: its own publisher number, a unit number.
    std::string nativeBannerID;

    friend bool operator==(const AdIds&, const AdIds&) = default;
};

/// The ids by name, in declared order: the settings file's keys and the components'
/// registered field names.
inline const std::array<std::pair<const char*, std::string AdIds::*>, 5> kAdIdFields = {{
    {"appID", &AdIds::appID},
    {"bannerID", &AdIds::bannerID},
    {"interstitialID", &AdIds::interstitialID},
    {"videoID", &AdIds::videoID},
    {"nativeBannerID", &AdIds::nativeBannerID},
}};

/// Placeholder ids of the documented forms (no real account).
AdIds placeholderAdIds();

struct AdSettingsRead {
    AdIds ids;
    /// Empty when the file was sound; else one line naming the file, the place and the
    /// fault, and `ids` holds the placeholders.
    std::string error;
};

namespace engine {
class ContentFiles;
}

/// Reads a settings file (a content path, "ads.json"): a JSON object with the five ids as strings
/// of their forms, and optionally a "note" string. Anything else is a fault.
AdSettingsRead readAdSettings(const engine::ContentFiles& content, std::string_view path);
/// The same, for the file's text; `label` names it in the error.
AdSettingsRead parseAdSettings(std::string_view text, const std::string& label);

/// The ids new ad clients start with: placeholders until setConfiguredAdIds. Main
/// thread only.
const AdIds& configuredAdIds();
void setConfiguredAdIds(AdIds ids);
