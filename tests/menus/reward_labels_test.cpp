// The reward buttons of a real level, in the HUD and in the pause menu: each does what
// its labels say, setting the very values they show, and the health reward is in reach.

#include <gtest/gtest.h>

#include <regex>

#include "adnet/sdk.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"
#include "support/log_capture.h"
#include "support/run_state.h"
#include "support/temp_dir.h"

namespace menus_test {
namespace {

class RewardLabels : public ::testing::Test {
protected:
    RewardLabels() {
        sdk.resetForTests();
        sdk.useNetwork(adnet::Network::Headless);
        support::resetRunState();
    }
    ~RewardLabels() override {
        sdk.resetForTests();
        support::resetRunState();
    }

    /// The texts of a button's labels, its own and its children's.
    std::string words(const engine::Entity& button) {
        std::string all;
        for (const engine::Entity* child : button.children())
            if (const auto* text = child->get<engine::Text>()) all += text->text + "\n";
        for (const engine::Entity* child : button.children())
            for (const engine::Entity* inner : child->children())
                if (const auto* text = inner->get<engine::Text>()) all += text->text + "\n";
        return all;
    }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    support::LogCapture log;
    support::TempDir data;
    engine::World world{{SWORDBOW_CONTENT, data.path()}};
};

// The amount a label names for a kind: "18 ARROWS" or "HEALTH 180"; -1 when unnamed.
int named(const std::string& words, const std::string& kind) {
    std::smatch m;
    if (std::regex_search(words, m, std::regex("(\\d+) " + kind)) ||
        std::regex_search(words, m, std::regex(kind + " (\\d+)")))
        return std::stoi(m[1]);
    return -1;
}

TEST_F(RewardLabels, EveryRewardButtonSetsTheValuesItsLabelsName) {
    struct Case {
        const char* button;
        bool rewardedVideoFirst;  // grants only with a video ready
    };
    const Case cases[] = {{"RewardBowButton", true},
                          {"RewardHealthButton", false},
                          {"ArrowsReward", false},
                          {"HealthReward", false}};
    world.loadSceneNow(2);
    world.frame(1.0f / 60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Entity* button = world.findByName(c.button);
        ASSERT_NE(button, nullptr);
        const std::string text = words(*button);
        const int health = named(text, "HEALTH"), arrows = named(text, "ARROWS");
        EXPECT_TRUE(health > 0 || arrows > 0) << "no amount in: " << text;
        EXPECT_EQ(text.find('+'), std::string::npos) << "rewards set, they do not add: " << text;

        // Values far from every reward, so any one written shows.
        Attack::health4player = 1000;
        PlayerMovement::BowUse = 1;
        if (c.rewardedVideoFirst) sdk.setReady(adnet::AdKind::RewardedVideo, true);
        // The pause menu's rewards are reached through the pause button.
        if (!button->activeInHierarchy())
            world.findByName("PauseButton")->get<engine::Button>()->click();
        log.take();
        ASSERT_TRUE(button->get<engine::Button>()->click());
        EXPECT_EQ(Attack::health4player, health > 0 ? health : 1000) << text;
        EXPECT_EQ(PlayerMovement::BowUse, arrows > 0 ? arrows : 1) << text;
        if (!c.rewardedVideoFirst) {
            const auto lines = log.take();
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "touch inst button -------------"), 1)
                << "an interstitial first";
        }
    }
}

}  // namespace
}  // namespace menus_test
