// content/ads.json: the five ids read as they stand, and every fault named by file,
// place and cause, with the placeholders used instead.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/ads/ad_ids.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The app id is the one value with a "~", so the fault case below can spoil just that id by
// replacing the first "~" in the text. The extra "note" key is accepted without an error.
constexpr const char* kSound = R"({
  "note": "placeholders",
  "appID": "ca-app-pub-1111111111111111~2222222222",
  "bannerID": "ca-app-pub-1111111111111111/0000000001",
  "interstitialID": "ca-app-pub-1111111111111111/0000000002",
  "videoID": "ca-app-pub-1111111111111111/0000000003",
  "nativeBannerID": "ca-app-pub-9999999999999999/0000000000"
})";

TEST(AdSettingsTest, ASoundFileGivesItsIds) {
    const AdSettingsRead read = parseAdSettings(kSound, "ads.json");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.ids.appID, "ca-app-pub-1111111111111111~2222222222");
    EXPECT_EQ(read.ids.videoID, "ca-app-pub-1111111111111111/0000000003");
}

TEST(AdSettingsTest, FaultsNameTheFileAndThePlace) {
    // Lines and columns count from 1. When the text ends too early, the column is one past the
    // last character: in the second case the closing quote of "x" is column 14, so the fault is at
    // 15.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"{\n  \"appID\": ,\n}", "content/ads.json: line 2 column 12: invalid JSON"},
        {"{\n  \"appID\": \"x\"", "content/ads.json: line 2 column 15: invalid JSON"},
        {"", "content/ads.json: line 1 column 1: invalid JSON"},
        {std::string(kSound).replace(std::string(kSound).find("~"), 1, "/"),
         "content/ads.json: /appID: expected an application id"},
        {"[]", "content/ads.json: /: expected an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const AdSettingsRead read = parseAdSettings(c.text, "content/ads.json");
        EXPECT_THAT(read.error, StartsWith(c.error));
        // One fault rejects the whole file: with only appID wrong, the four other ids give way to
        // placeholders too.
        EXPECT_EQ(read.ids, placeholderAdIds());
    }
}

}  // namespace
