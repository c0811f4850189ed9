#pragma once

// A World over the game's own content, with a build list of 72 scenes: the real main
// menu at 0 and, at 1 to 71, a stand-in level that holds the real in-level interface
// (ads/ad_manager and ui/pause_menu) and nothing else. The headless ad network stands
// behind the SDK; the run state starts at its initial values.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "adnet/sdk.h"
#include "engine/reflect.h"
#include "engine/store.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/ads/ad_ids.h"
#include "game/combat/attack.h"
#include "game/player/player_movement.h"
#include "support/content_links.h"
#include "support/log_capture.h"
#include "support/run_state.h"
#include "support/temp_dir.h"

namespace menus_test {

namespace fs = std::filesystem;

inline constexpr int kLevelScenes = 71;
inline constexpr std::string_view kInterstitialLine = "touch inst button -------------";
inline constexpr std::string_view kRewardedLine = "touch video button -------------";

/// Fills `dir` with the game's content folder but its build list (support::linkContent),
/// and a build list of the main menu followed by 71 stand-in levels.
inline fs::path composeContent(const fs::path& dir) {
    const fs::path real = SWORDBOW_CONTENT;
    for (const auto& entry : fs::directory_iterator(real))
        if (entry.path().filename() != "build.json")
            support::linkContent(entry.path(), dir / entry.path().filename());
    support::linkContent(fs::path(SWORDBOW_TEST_DATA) / "menus", dir / "menus_test");
    std::ofstream build(dir / "build.json");
    build << "{\"scenes\": [{\"scene\": \"scenes/main_menu.json\"}";
    for (int i = 1; i <= kLevelScenes; ++i)
        build << ", {\"scene\": \"menus_test/stand_in_level.json\"}";
    build << "]}\n";
    return dir;
}

using support::resetRunState;
inline std::int32_t skincounter() {
    return std::get<std::int32_t>(support::skincounterField().get());
}
inline void setSkincounter(std::int32_t n) {
    support::skincounterField().set(engine::FieldValue(n));
}

/// Runs a registered method of the first component of that class on an entity.
inline void callMethod(engine::Entity& e, std::string_view className, std::string_view method,
                       int argument = 0) {
    engine::Component* c = e.getByClassName(className);
    ASSERT_NE(c, nullptr) << e.name() << " has no " << className;
    const engine::MethodInfo* m = c->classInfo().method(method);
    ASSERT_NE(m, nullptr) << className << " has no method " << method;
    m->call(*c, argument);
}

class MenuWorld : public ::testing::Test {
protected:
    MenuWorld() {
        sdk.resetForTests();
        sdk.useNetwork(adnet::Network::Headless);
        setConfiguredAdIds(placeholderAdIds());
        resetRunState();
    }
    ~MenuWorld() override { sdk.resetForTests(); }

    /// Builds a scene now and runs its first frame (onStart of everything in it).
    void start(int buildIndex) {
        world.loadSceneNow(buildIndex);
        frame();
    }
    void frame() { world.frame(1.0f / 60.0f); }
    void setStored(int progress) { world.store().setInt("LevelPassed", progress); }

    engine::Entity& named(std::string_view name) {
        engine::Entity* e = world.findByName(name);
        EXPECT_NE(e, nullptr) << "no entity named " << name;
        if (!e) throw std::runtime_error("no entity named " + std::string(name));
        return *e;
    }
    bool active(std::string_view name) { return named(name).activeSelf(); }
    bool shown(std::string_view name) { return named(name).activeInHierarchy(); }
    /// Clicks the button on that entity as a player would; false when it was ignored.
    bool press(std::string_view name) {
        auto* b = named(name).get<engine::Button>();
        EXPECT_NE(b, nullptr) << name << " carries no button";
        return b && b->click();
    }
    bool interactable(std::string_view name) {
        return named(name).get<engine::Button>()->interactable;
    }
    std::string label(std::string_view name) { return named(name).get<engine::Text>()->text; }
    /// A registered field of the first component of that class on the named entity.
    engine::FieldValue fieldOf(std::string_view name, std::string_view className,
                               std::string_view field) {
        engine::Component* c = named(name).getByClassName(className);
        if (!c) throw std::runtime_error(std::string(name) + " has no " + std::string(className));
        return c->classInfo().field(field)->get(*c);
    }

    /// Ad requests the game made since the last call, by their log lines.
    struct AdRequests {
        int interstitial = 0;
        int rewarded = 0;
    };
    AdRequests takeAdRequests() {
        AdRequests r;
        for (const auto& line : log.take()) {
            r.interstitial += line == kInterstitialLine;
            r.rewarded += line == kRewardedLine;
        }
        return r;
    }

    adnet::Sdk& sdk = adnet::Sdk::instance();
    support::LogCapture log;
    support::TempDir contentDir, dataDir;
    engine::World world{{composeContent(contentDir.path()), dataDir.path()}};
};

}  // namespace menus_test
