// The monkey: what it counts as a way home and as a soft-lock, that it reports a real
// soft-lock, a short seeded run that finds nothing, and the faults it found.

#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/console/console.h"
#include "app/console/output.h"
#include "app/game_start.h"
#include "engine/entity.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "monkey/monkey.h"
#include "monkey/way_home.h"
#include "support/headless_ads.h"
#include "support/run_state.h"
#include "support/temp_dir.h"

namespace {

// Drives the monkey over a headless World on the game's own content and checks its judgements. The
// fixture builds that World over a temporary data folder and loads scene 0; tests then move to a
// level, bend its state by hand and either ask the way-home predicates directly or let a Monkey
// step until it returns a finding. The run state is shared by the whole process, so the fixture
// resets it before and after each test.
app::AppOptions headlessOptions(const std::filesystem::path& data) {
    app::AppOptions options;
    options.headless = true;
    options.contentDir = SWORDBOW_CONTENT;
    options.dataDir = data;
    return options;
}

class MonkeyTest : public ::testing::Test {
protected:
    MonkeyTest() {
        support::resetRunState();
        app::startAds(options_, world.content(), app::FrontEnd::Headless);
        world.loadSceneNow(0);
    }
    ~MonkeyTest() override { support::resetRunState(); }

    void frame() { world.frame(1.0f / 60.0f); }
    // Throws on a missing entity, so callers can use the reference unchecked and the test fails
    // with the name it looked for.
    engine::Entity& named(const char* name) {
        engine::Entity* e = world.findByName(name);
        if (!e) throw std::runtime_error(std::string("no ") + name);
        return *e;
    }
    // Acts at once, without a frame, so two clicks in a row fall between the same two frames. The
    // entity must carry a Button.
    void click(const char* name) {
        EXPECT_TRUE(named(name).get<engine::Button>()->click()) << name;
    }
    // The load is only asked for here; the frame after it carries it out, so the level is in place
    // on return.
    void startLevel(int level) {
        world.loadScene(level);
        frame();
    }

    // Members are built in the order declared: the options need the data folder's path, the world
    // needs the options, and the console context needs the world, options and output.
    support::HeadlessAds ads_;
    support::TempDir data_{"monkey"};
    app::AppOptions options_ = headlessOptions(data_.path());
    std::ostringstream answers_;
    app::ConsoleOutput output_{answers_};

public:
    engine::World world{app::worldOptionsFor(options_, app::FrontEnd::Headless)};
    app::ConsoleContext ctx{world, options_, output_};
};

TEST_F(MonkeyTest, HomeIsTheRunningMainMenuOrALevelToPlay) {
    EXPECT_TRUE(monkey::atHome(world));
    world.setTimeScale(0.0f);
    EXPECT_FALSE(monkey::atHome(world)) << "the clock stands";
    EXPECT_TRUE(monkey::frozenWithoutPausePanel(world));

    startLevel(3);
    EXPECT_TRUE(monkey::atHome(world));
    EXPECT_FALSE(monkey::frozenWithoutPausePanel(world));
    click("PauseButton");
    EXPECT_FALSE(monkey::atHome(world)) << "paused";
    EXPECT_FALSE(monkey::frozenWithoutPausePanel(world)) << "the panel can resume it";
    // With the clock still stopped by the pause, hiding the panel alone turns an ordinary pause
    // into a freeze.
    named("PausePanel").setActive(false);
    EXPECT_TRUE(monkey::frozenWithoutPausePanel(world));
    named("PausePanel").setActive(true);
    click("Resume");
    EXPECT_TRUE(monkey::atHome(world));
    named("EndMenu").setActive(true);
    EXPECT_FALSE(monkey::atHome(world)) << "the end-of-level menu covers the level";
    named("EndMenu").setActive(false);
    world.destroy(named("PlayerMovement"));
    frame();
    EXPECT_FALSE(monkey::atHome(world)) << "no hero to play";
}

TEST_F(MonkeyTest, AStateWithNoWayBackIsReportedAsASoftLock) {
    startLevel(2);
    // No hero, and no button that does anything: nothing leads back.
    world.destroy(named("PlayerMovement"));
    frame();
    for (const auto& e : world.entities())
        if (auto* button = e->get<engine::Button>()) button->interactable = false;
    monkey::MonkeyOptions options;
    // Small limits let the verdict come well before the 500 events at which the loop below gives
    // up.
    options.strayLimit = 20;
    options.wayBackLimit = 30;
    monkey::Monkey player(ctx, options);
    std::optional<monkey::Finding> found;
    while (!found && player.events() < 500) found = player.step();
    ASSERT_TRUE(found);
    EXPECT_NE(found->what.find("soft-lock: no button, key or fall led back"), std::string::npos)
        << found->what;
    EXPECT_NE(found->what.find("scene 2"), std::string::npos) << found->what;
}

TEST_F(MonkeyTest, ALevelThatIsLeftFrozenIsReportedAtOnce) {
    startLevel(4);
    monkey::Monkey player(ctx, {});
    world.setTimeScale(0.0f);
    const std::optional<monkey::Finding> found = player.step();
    ASSERT_TRUE(found);
    // Events count from 1, so the very first step must report it.
    EXPECT_EQ(found->event, 1);
    EXPECT_NE(found->what.find("time scale 0 in scene 4 with no pause panel"), std::string::npos)
        << found->what;
}

TEST_F(MonkeyTest, AShortSeededRunFindsNothingAndItsEventsAreAConsoleScript) {
    monkey::MonkeyOptions options;
    options.seed = 7;
    options.replays = std::filesystem::path(SWORDBOW_TEST_DATA).parent_path() / "replays";
    monkey::Monkey player(ctx, options);
    std::optional<monkey::Finding> found;
    // Levels take their winning replays half a minute and more: enough events to win a few.
    while (!found && player.events() < 6000) found = player.step();
    // The message is evaluated only when the check fails, so an empty result is never
    // dereferenced.
    EXPECT_FALSE(found) << found->what;
    EXPECT_GE(player.script().size(), 6000u);
    EXPECT_GT(player.scenesEntered().size(), 5u) << "it goes from scene to scene";
    // The command is the text before the first space; a line without one is looked up whole.
    for (const std::string& line : player.script())
        EXPECT_NE(app::findConsoleCommand(line.substr(0, line.find(' '))), nullptr) << line;
}

// Found by the monkey: a tap on pause in the frame whose "Next level" press asked for
// the next scene started that level frozen, with no pause panel to resume it.
TEST_F(MonkeyTest, APauseTappedAsTheNextLevelIsAskedForDoesNotFreezeTheNextLevel) {
    startLevel(1);
    // Opened by hand, so the level need not be won first.
    named("EndMenu").setActive(true);
    click("NextLevelButton");
    click("PauseButton");
    // Shows that the pause really took hold before the scene changed; otherwise the checks after
    // the frame would prove nothing.
    EXPECT_EQ(world.timeScale(), 0.0f);
    frame();
    EXPECT_EQ(world.currentBuildIndex(), 2);
    EXPECT_EQ(world.timeScale(), 1.0f);
    EXPECT_FALSE(monkey::frozenWithoutPausePanel(world));
}

}  // namespace
