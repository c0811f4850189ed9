/*
 * Tells the two kinds of ad network id apart by form alone: both public checks run the same
 * matcher and differ only in the separator they pass.
 */
#include "adnet/ad_unit_id.h"

#include <algorithm>

namespace adnet {
namespace {

constexpr std::string_view kPrefix = "ca-app-pub-";
constexpr std::size_t kPublisherDigits = 16;
constexpr std::size_t kNumberDigits = 10;

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hasForm(std::string_view id, char separator) {
    // Exactly 11 + 16 + 1 + 10 = 38 characters; settling the length first keeps the index and
    // substr calls below in range.
    if (id.size() != kPrefix.size() + kPublisherDigits + 1 + kNumberDigits) return false;
    if (!id.starts_with(kPrefix)) return false;
    id.remove_prefix(kPrefix.size());
    return allDigits(id.substr(0, kPublisherDigits)) && id[kPublisherDigits] == separator &&
           allDigits(id.substr(kPublisherDigits + 1));
}

}  // namespace

bool isApplicationId(std::string_view id) { return hasForm(id, '~'); }
bool isAdUnitId(std::string_view id) { return hasForm(id, '/'); }

}  // namespace adnet
