// The race against the best run, on a level of the tests' own (a flat lane to the end
// line) in the game's real level scene: a win keeps its run in the data folder when it is
// the best, the next visit draws it as a see-through hero that changes nothing in the
// world, and a run won on other level files, or one that cannot be read, is not shown.

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/physics/physics2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store.h"
#include "game/player/best_run_file.h"
#include "game/player/ghost_race.h"
#include "replays/level_run.h"
#include "support/content_links.h"
#include "support/headless_ads.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using replays::FrameInput;
using replays::LevelRun;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr int kMapWidth = 100, kMapHeight = 8;

// Grass along the bottom row, the start at (3, 2); `block` adds a step at that x.
std::string laneMap(std::optional<int> block = std::nullopt) {
    std::string cells;
    for (int row = 0; row < kMapHeight; ++row)
        for (int column = 0; column < kMapWidth; ++column) {
            const bool ground =
                row == kMapHeight - 1 || (block && row == kMapHeight - 2 && column == *block);
            cells += std::string(cells.empty() ? "" : ",") + (ground ? "1" : "0");
        }
    return R"({"type": "map", "orientation": "orthogonal", "renderorder": "right-down",
      "width": )" +
           std::to_string(kMapWidth) + R"(, "height": )" + std::to_string(kMapHeight) +
           R"(, "tilewidth": 32, "tileheight": 32, "infinite": false,
      "properties": [{"name": "title", "type": "string", "value": "Lane"},
                     {"name": "world", "type": "string", "value": "meadow"}],
      "tilesets": [{"firstgid": 1, "source": "tiles.tsj"}],
      "layers": [
        {"type": "tilelayer", "name": "Ground", "width": )" +
           std::to_string(kMapWidth) + R"(, "height": )" + std::to_string(kMapHeight) +
           R"(, "data": [)" + cells + R"(]},
        {"type": "objectgroup", "name": "Objects", "objects": [
          {"id": 1, "template": "templates/start.tj", "name": "Start", "x": 96, "y": 192}]}]})";
}

// Waits `idle` frames, then runs right.
std::vector<FrameInput> runRightAfter(int idle) {
    std::vector<FrameInput> inputs(static_cast<std::size_t>(idle), FrameInput{0});
    inputs.resize(inputs.size() + 2000, FrameInput{1});
    return inputs;
}

class GhostRaceTest : public ::testing::Test {
protected:
    GhostRaceTest() {
        // The game's content with a build list of the lane alone: the files a test
        // writes are its own, never the links.
        for (const auto& entry : fs::directory_iterator(SWORDBOW_CONTENT))
            support::linkContent(entry.path(), content_ / entry.path().filename());
        fs::remove(content_ / "build.json");
        std::ofstream(content_ / "build.json") << R"({"scenes": [{"scene": "scenes/main_menu.json"},
                              {"scene": "scenes/level.json", "map": "levels/lane.tmj"}]})";
        writeMap(laneMap());
    }

public:
    void writeMap(const std::string& map) { std::ofstream(content_ / "levels/lane.tmj") << map; }
    fs::path bestRun() const { return data_.path() / "best-runs/level01.replay"; }
    std::optional<replays::Replay> storedRun() const { return BestRunFile(data_.path(), 1).read(); }

protected:
    struct Played {
        LevelRun::Outcome outcome;
        replays::EndState state;
        bool ghostShown = false;
        std::vector<float> ghostX;  ///< where the ghost stood in each frame it was active
        std::vector<float> heroX;
    };
    // Plays the lane with `inputs` until the win.
    Played play(const std::vector<FrameInput>& inputs, bool ghosts = true) {
        LevelRun run(options_, 1);
        run.world().store().setInt("Ghosts", ghosts ? 1 : 0);
        Played played;
        for (const FrameInput& input : inputs) {
            if (run.step(input) != LevelRun::Outcome::Playing) break;
            const engine::Entity* ghost = run.world().findByName(GhostRace::kGhostName);
            played.ghostShown |= ghost != nullptr;
            if (ghost && ghost->activeInHierarchy()) {
                played.ghostX.push_back(ghost->position().x);
                played.heroX.push_back(run.hero()->position().x);
            }
        }
        played.outcome = run.outcome();
        played.state = run.state();
        return played;
    }

    support::HeadlessAds ads_;
    support::TempDir folder_{"ghost-race"};
    support::TempDir data_{"ghost-race-data"};
    const fs::path content_ = folder_.path() / "content";
    engine::WorldOptions options_{content_, data_.path()};
};

TEST_F(GhostRaceTest, TheBestRunIsKeptAndRacedAgainstWithoutTouchingTheWorld) {
    // The first win: slow, as the player waits a second at the start.
    const Played first = play(runRightAfter(60));
    ASSERT_EQ(first.outcome, LevelRun::Outcome::Won);
    EXPECT_FALSE(first.ghostShown) << "no best run yet";
    const std::optional<replays::Replay> slow = storedRun();
    ASSERT_TRUE(slow);
    ASSERT_TRUE(slow->timeMs && slow->levelFiles);
    EXPECT_EQ(slow->hash, first.state.hash()) << slow->end.text() << " / " << first.state.text();
    // What is kept is the run itself: its inputs play back to the same win.
    const replays::PlaybackResult back = replays::playBack(options_, *slow);
    EXPECT_EQ(back.outcome, LevelRun::Outcome::Won);
    EXPECT_EQ(back.state.hash(), slow->hash) << back.state.text();
    ASSERT_GE(slow->path.size(), 2u);
    EXPECT_GE(slow->path.back().x, 85.0f);

    // The second win, faster: the ghost runs behind, and the run takes its place.
    const Played second = play(runRightAfter(0));
    ASSERT_EQ(second.outcome, LevelRun::Outcome::Won);
    ASSERT_TRUE(second.ghostShown);
    ASSERT_FALSE(second.ghostX.empty());
    EXPECT_FLOAT_EQ(second.ghostX.front(), slow->path.front().x) << "it starts where the run did";
    EXPECT_LT(second.ghostX.back(), second.heroX.back()) << "the slower run is behind";
    const std::optional<replays::Replay> fast = storedRun();
    ASSERT_TRUE(fast);
    EXPECT_LT(*fast->timeMs, *slow->timeMs);
    EXPECT_EQ(fast->hash, second.state.hash());

    // The same play without the ghost ends in the same state, frame for frame.
    const Played unseen = play(runRightAfter(0), false);
    EXPECT_FALSE(unseen.ghostShown) << "Ghosts off in Options";
    EXPECT_EQ(unseen.state.text(), second.state.text());

    // A slower win keeps the best run; the ghost now runs ahead.
    const Played third = play(runRightAfter(30));
    ASSERT_EQ(third.outcome, LevelRun::Outcome::Won);
    ASSERT_FALSE(third.ghostX.empty());
    EXPECT_GT(third.ghostX[40], third.heroX[40]);
    EXPECT_EQ(play(runRightAfter(30), false).state.text(), third.state.text());
    EXPECT_EQ(storedRun()->timeMs, fast->timeMs);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(bestRun().parent_path()))
        kept.push_back(entry.path().filename());
    EXPECT_EQ(kept, std::vector<fs::path>{"level01.replay"}) << "one best run, no leftovers";
}

TEST_F(GhostRaceTest, TheGhostIsDrawnSeeThroughAndNothingElseChanges) {
    ASSERT_EQ(play(runRightAfter(15)).outcome, LevelRun::Outcome::Won);
    // Frame 40 of a faster run, drawn with and without the ghost: only the ghost differs.
    const auto drawn = [&](bool ghosts, engine::Vec2* ghostAt) {
        LevelRun run(options_, 1);
        run.world().store().setInt("Ghosts", ghosts ? 1 : 0);
        for (int i = 0; i < 40; ++i) run.step(FrameInput{1});
        if (const engine::Entity* ghost = run.world().findByName(GhostRace::kGhostName)) {
            const auto* sprite = ghost->get<engine::SpriteRenderer>();
            EXPECT_EQ(sprite->sprite, "art/hero/skin01.png");
            EXPECT_EQ(sprite->color.substr(0, 3), "#8C") << "see-through";
            *ghostAt = {ghost->position().x, ghost->position().y};
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            engine::SceneRenderer scene(renderer, run.world().sharedContent());
            scene.draw(run.world(), {});
            SDL_RenderFlush(renderer);
        }
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        std::vector<Uint32> copy(pixels, pixels + 320 * 180);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return copy;
    };
    engine::Vec2 ghostAt{-1, -1}, none{-1, -1};
    const std::vector<Uint32> with = drawn(true, &ghostAt);
    const std::vector<Uint32> without = drawn(false, &none);
    EXPECT_EQ(none.x, -1.0f) << "no ghost with Ghosts off";
    ASSERT_GT(ghostAt.x, 3.0f);
    int differing = 0, leftmost = 320, rightmost = -1;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
            if (with[y * 320 + x] != without[y * 320 + x]) {
                ++differing;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GT(differing, 20) << "the ghost is drawn";
    // The camera follows the hero, ahead of the ghost: the ghost shows left of the middle,
    // and is no wider than a hero.
    EXPECT_LT(rightmost, 160);
    EXPECT_LT(rightmost - leftmost, 40);
}

TEST_F(GhostRaceTest, TheSameRunAgainHasItsGhostDrawnWhereTheHeroIsDrawn) {
    const std::vector<FrameInput> inputs = runRightAfter(15);
    ASSERT_EQ(play(inputs).outcome, LevelRun::Outcome::Won);
    // Frames of 1/60 s against steps of 1/50 s: the hero is drawn between its last two
    // steps, and so is the ghost, to the thousandth the path keeps.
    LevelRun run(options_, 1);
    int compared = 0;
    for (const FrameInput& input : inputs) {
        if (run.step(input) != LevelRun::Outcome::Playing) break;
        const engine::Entity* ghost = run.world().findByName(GhostRace::kGhostName);
        ASSERT_TRUE(ghost) << "frame " << run.frames();
        const engine::Entity& hero = *run.hero();
        const engine::Vec2 shift =
            run.world().physics().drawnShift(hero, run.world().stepFraction());
        EXPECT_NEAR(ghost->position().x, hero.position().x + shift.x, 0.0011f) << run.frames();
        EXPECT_NEAR(ghost->position().y, hero.position().y + shift.y, 0.0011f) << run.frames();
        EXPECT_EQ(ghost->localScale().x < 0, hero.localScale().x < 0) << run.frames();
        ++compared;
        if (run.frames() == 200) break;
    }
    EXPECT_EQ(compared, 200);
    // Switched off in the pause menu's Options, the ghost goes at once.
    run.world().store().setInt("Ghosts", 0);
    run.step(FrameInput{1});
    run.step(FrameInput{1});
    EXPECT_EQ(run.world().findByName(GhostRace::kGhostName), nullptr);
}

TEST_F(GhostRaceTest, ARunThatNoLongerHoldsIsNotShown) {
    const struct {
        const char* name;
        std::function<void(GhostRaceTest&)> spoil;
        const char* logged;
        bool setAside;
    } cases[] = {
        {"the map changed", [](GhostRaceTest& t) { t.writeMap(laneMap(40)); },
         "dropped: the level changed since it was won", false},
        {"the file is damaged",
         [](GhostRaceTest& t) { std::ofstream(t.bestRun(), std::ios::app) << "path\n1,2\n"; },
         "unreadable", true},
        {"another level's run",
         [](GhostRaceTest& t) {
             std::ifstream in(t.bestRun());
             std::string text((std::istreambuf_iterator<char>(in)), {});
             text.replace(text.find("level 1"), 7, "level 2");
             std::ofstream(t.bestRun()) << text;
         },
         "holds a run of level 2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeMap(laneMap());
        fs::remove_all(data_.path() / "best-runs");
        ASSERT_EQ(play(runRightAfter(60)).outcome, LevelRun::Outcome::Won);
        ASSERT_TRUE(fs::exists(bestRun()));
        c.spoil(*this);
        support::LogCapture log;
        // Jumping at a block that may stand at x 40: the lane is won either way.
        std::vector<FrameInput> inputs = runRightAfter(0);
        for (std::size_t i = 100; i < inputs.size(); i += 30) inputs[i].jump = true;
        const Played next = play(inputs);
        EXPECT_FALSE(next.ghostShown);
        EXPECT_THAT(log.lines(), Contains(HasSubstr(c.logged)));
        bool asideFound = false;
        for (const auto& entry : fs::directory_iterator(bestRun().parent_path()))
            asideFound |=
                entry.path().filename().string().starts_with("level01.replay.unreadable-");
        EXPECT_EQ(asideFound, c.setAside) << "a file that cannot be read is kept aside";
        // The visit's own win is the best run now.
        ASSERT_EQ(next.outcome, LevelRun::Outcome::Won);
        EXPECT_TRUE(storedRun());
    }
}

}  // namespace
