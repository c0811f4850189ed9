// ads ready|complete|event|stats: drive the simulated ad network and read its counters.

#include <optional>
#include <string>

#include "adnet/sdk.h"
#include "app/console/console.h"
#include "engine/world.h"

namespace app {

namespace {

// Shared by the registration below and by the failure messages of the single actions, so both show
// the same text.
constexpr const char* kUsage =
    "ads ready interstitial|rewarded true|false | ads complete | "
    "ads event banner|interstitial|rewarded NAME MSG | ads stats";

// Banners have a channel but no kind here, so "ads ready banner true" fails while "ads event
// banner ..." is accepted.
std::optional<adnet::AdKind> kindNamed(const std::string& word) {
    if (word == "interstitial") return adnet::AdKind::Interstitial;
    if (word == "rewarded") return adnet::AdKind::RewardedVideo;
    return std::nullopt;
}

std::optional<adnet::Channel> channelNamed(const std::string& word) {
    if (word == "banner") return adnet::Channel::Banner;
    if (word == "interstitial") return adnet::Channel::Interstitial;
    if (word == "rewarded") return adnet::Channel::RewardedVideo;
    return std::nullopt;
}

// The three handler counts stand in the order banner, interstitial, rewarded: "handlers=1/2/0"
// means one banner handler, two interstitial handlers and no rewarded one.
std::string statsLine(const adnet::SdkStats& s) {
    return "ads inits=" + std::to_string(s.inits) +
           " handlers=" + std::to_string(s.bannerHandlers) + "/" +
           std::to_string(s.interstitialHandlers) + "/" + std::to_string(s.rewardedHandlers) +
           " interstitial_loads=" + std::to_string(s.interstitialLoads) +
           " rewarded_loads=" + std::to_string(s.rewardedLoads) +
           " interstitial_shows=" + std::to_string(s.interstitialShows) +
           " rewarded_shows=" + std::to_string(s.rewardedShows) +
           " banners=" + std::to_string(s.banners);
}

// The registered bounds cover all actions at once, so each action checks its own count here before
// it reads args[1] or args[2]. The action word is counted too: "ads ready rewarded true" has 3.
void expectWords(ConsoleContext& ctx, const ConsoleArgs& args, std::size_t min, std::size_t max) {
    if (args.size() < min || args.size() > max)
        ctx.fail(std::string("wrong number of arguments; usage: ") + kUsage);
}

void ads(ConsoleContext& ctx, const ConsoleArgs& args) {
    adnet::Sdk& sdk = adnet::Sdk::instance();
    const std::string& action = args[0];
    if (action == "ready") {
        expectWords(ctx, args, 3, 3);
        const auto kind = kindNamed(args[1]);
        // fail throws, so kind holds a value on the next line. The bool is also parsed before
        // setReady runs, so a bad word changes nothing in the SDK.
        if (!kind) ctx.fail("unknown ad kind '" + args[1] + "'; expected interstitial or rewarded");
        sdk.setReady(*kind, ctx.parseBool(args[2], "ads ready"));
    } else if (action == "complete") {
        expectWords(ctx, args, 1, 1);
        sdk.completePendingLoads();
    } else if (action == "event") {
        // Converted to an unsigned type, -1 becomes the largest size, which means no upper bound,
        // as the message may consist of many words.
        expectWords(ctx, args, 3, static_cast<std::size_t>(-1));
        const auto channel = channelNamed(args[1]);
        if (!channel)
            ctx.fail("unknown ad channel '" + args[1] +
                     "'; expected banner, interstitial or rewarded");
        // The message is cut from the line itself rather than joined from args, so runs of spaces
        // inside it survive. Without a fourth word it is empty.
        sdk.deliverAndWait(*channel, args[2], std::string(ctx.restOfLine(3)));
    } else if (action == "stats") {
        expectWords(ctx, args, 1, 1);
        ctx.print(statsLine(sdk.stats()));
    } else {
        ctx.fail("unknown ads action '" + action + "'; usage: " + kUsage);
    }
}

[[maybe_unused]] const bool registered = registerConsoleCommand("ads", {kUsage, 1, kAnyArgs, ads});

}  // namespace

}  // namespace app
