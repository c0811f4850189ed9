/*
 * Runs a table of id strings through isApplicationId and isAdUnitId and compares both answers for
 * each row, so an id accepted by one check is also shown to be refused by the other.
 */
#include "adnet/ad_unit_id.h"

#include <gtest/gtest.h>

namespace {

struct IdCase {
    const char* id;
    bool application;
    bool unit;
};

// The two accepted forms differ in the separator before the last ten digits: ~ marks an
// application id, / an ad unit id.
const IdCase kIds[] = {
    {"ca-app-pub-0000000000000000~0000000000", true, false},
    {"ca-app-pub-1234567890123456/9876543210", false, true},
    {"", false, false},
    {"ca-app-pub-000000000000000/0000000000", false, false},    // 15-digit publisher
    {"ca-app-pub-0000000000000000/00000000000", false, false},  // 11-digit unit
    {"ca-app-pub-00000000000000x0/0000000000", false, false},
    {"CA-APP-PUB-0000000000000000/0000000000", false, false},
    {"ca-app-pub-0000000000000000-0000000000", false, false},
    {"xx-app-pub-0000000000000000/0000000000", false, false},
};

TEST(AdUnitId, FormsAreCheckedExactly) {
    for (const auto& c : kIds) {
        EXPECT_EQ(adnet::isApplicationId(c.id), c.application) << c.id;
        EXPECT_EQ(adnet::isAdUnitId(c.id), c.unit) << c.id;
    }
}

}  // namespace
