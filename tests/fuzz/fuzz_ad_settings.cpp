// content/ads.json: every input gives ids, or placeholders and one error line.

#include <cstdlib>
#include <string_view>

#include "game/ads/ad_ids.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AdSettingsRead read =
        parseAdSettings(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json");
    // A fault always leaves the placeholders in place.
    if (!read.error.empty() && !(read.ids == placeholderAdIds())) std::abort();
    return 0;
}
