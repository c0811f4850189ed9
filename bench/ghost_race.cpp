// What the race against the best run costs on a shipped level, each next to the same work
// without a ghost in the same run: a whole frame with the ghost running beside the hero
// against the frame with Ghosts off, and a retry load of the level with a stored best run
// to read and check against one with none. tools/bench.sh prints the pairs as ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/files_read.h"
#include "engine/log.h"
#include "engine/scene/scene_library.h"
#include "engine/store.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "game/player/best_run_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
constexpr float kStep = engine::Time::kFixedDeltaTime;
constexpr int kLevel = 2;
// One point a step: longer than any frame row runs, so the ghost never reaches its end;
// and a minute's run, as a retry reads it.
constexpr int kLongPath = 200'000;
constexpr int kMinutePath = 3'000;

// The best run a RaceLevel stores: a path of `points` points along level 2, won on the
// level's files as they are now.
replays::Replay bestRun(std::uint64_t levelFiles, int points) {
    replays::Replay run;
    run.level = kLevel;
    run.timeMs = points * 20;
    run.levelFiles = levelFiles;
    for (int i = 0; i < points; ++i)
        run.path.push_back({-550.0f + 640.0f * i / points, 5.0f, i % 4, false});
    run.inputs.assign(static_cast<std::size_t>(points), replays::FrameInput{1});
    run.end.frames = points;
    run.hash = run.end.hash();
    return run;
}

// Level 2 in a data folder of its own, holding a best run of `points` points when `ghost`,
// with the Ghosts choice to match; loaded again once the run is stored, and settled.
struct RaceLevel {
    RaceLevel(bool ghost, int points) : data(ghost ? "ghost_race_on" : "ghost_race_off") {
        Attack::health4player = 1'000'000'000;
        world.store().setInt("Ghosts", ghost ? 1 : 0);
        world.loadSceneNow(kLevel);
        if (ghost)
            BestRunFile(data.path(), kLevel)
                .write(bestRun(world.library().builtFiles()->fingerprint(), points));
        world.loadSceneNow(kLevel);
        for (int i = 0; i < 10; ++i) world.frame(kStep);
    }
    support::TempDir data{"bench-ghost"};
    engine::World world{engine::WorldOptions{SWORDBOW_CONTENT, data.path()}};
};

void frame(benchmark::State& state, bool ghost) {
    RaceLevel level(ghost, kLongPath);
    if (ghost != (level.world.findByName("Ghost") != nullptr))
        state.SkipWithError("the ghost is not as asked");
    for (auto _ : state) level.world.frame(kStep);
    if (ghost) state.counters["goalRatio"] = 1.05;
}

// As a retry loads it: the level read last, built again; the first frame runs the starts.
void retry(benchmark::State& state, bool ghost) {
    RaceLevel level(ghost, kMinutePath);
    for (auto _ : state) {
        level.world.loadSceneNow(kLevel);
        level.world.frame(kStep);
    }
    // What counts at a level start: no hitch, the retry and its first frame well inside
    // one frame at 60 Hz.
    if (ghost) state.counters["goalFrameShare"] = 0.1;
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

benchmark::internal::Benchmark* add(const std::string& name, auto fn, auto... args) {
    return benchmark::RegisterBenchmark(name.c_str(), fn, args...)
        ->ComputeStatistics("min", minimum)
        ->Unit(benchmark::kMicrosecond);
}

const bool registered = [] {
    engine::setLogSink([](std::string_view) {});  // level loads log their ads
    const std::string racing = "whole frame, level 2 with its ghost";
    add(racing, frame, true);
    add(racing + " ~ Ghosts off", frame, false);
    const std::string start = "retry load, level 2 with a minute's best run";
    add(start, retry, true);
    add(start + " ~ none stored", retry, false);
    return true;
}();

}  // namespace
