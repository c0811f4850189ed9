// The game's costs on shipped levels, each next to a baseline measured in the same run:
// the fixed step and the whole frame against a plain Box2D world holding the same bodies
// and fixtures and moving them as the game did (bench/support/plain_box2d.h), the warm
// load of the largest level against parsing the files it reads, a retry against a fresh
// load, software drawing against a 60 Hz frame, and crowds of enemies closing in against the
// same level without them. tools/bench.sh prints the pairs as a table of ratios.
//
// Names: a baseline is named after what it is the baseline of, then " ~ ", then what it
// is. Counters "goalRatio" (measured / baseline) and "goalFrameShare" (measured / 16.67
// ms) carry the goals to the table.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/entity.h"
#include "engine/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/scene_library.h"
#include "engine/time.h"
#include "engine/world.h"
#include "game/combat/attack.h"
#include "scratch.h"
#include "support/plain_box2d.h"
#include "support/wide_map.h"

namespace {

namespace fs = std::filesystem;
const fs::path kContent = SWORDBOW_CONTENT;
const fs::path kContentZip = SWORDBOW_CONTENT_ZIP;
constexpr float kStep = engine::Time::kFixedDeltaTime;

// A shipped level as the game plays it, with its own data folder, settled for a few
// steps. The hero stands at the start with health enough to outlast the run.
class ShippedLevel {
public:
    explicit ShippedLevel(int buildIndex, const fs::path& content = kContent)
        : data_(benchScratch("level" + std::to_string(buildIndex))),
          world_(std::make_unique<engine::World>(engine::WorldOptions{content, data_})) {
        Attack::health4player = 1'000'000'000;
        world_->loadSceneNow(buildIndex);
        for (int i = 0; i < 10; ++i) world_->frame(kStep);
    }
    ~ShippedLevel() {
        world_.reset();
        fs::remove_all(data_);
    }
    engine::World& world() { return *world_; }

private:
    fs::path data_;
    std::unique_ptr<engine::World> world_;
};

// How a row drives the level: fixed steps alone, or whole frames of one step each.
enum class Driving { FixedSteps, Frames };

void advance(engine::World& world, Driving driving) {
    if (driving == Driving::FixedSteps)
        world.fixedStepPass();
    else
        world.frame(kStep);
}

// Steps the plain baselines replay, starting over after them: 40 s of play.
constexpr int kRecordedSteps = 2000;

void showCounts(benchmark::State& state, const bench::WorldCounts& counts) {
    state.counters["bodies"] = counts.bodies;
    state.counters["fixtures"] = counts.fixtures;
    state.counters["contacts"] = counts.contacts;
    state.counters["touching"] = counts.touching;
}

// The plain Box2D world replaying what the game's bodies do over kRecordedSteps of the
// level driven as the game's row drives it.
void plainStep(benchmark::State& state, int buildIndex, Driving driving) {
    ShippedLevel level(buildIndex);
    auto& recorder = level.world().createEntity("MotionRecorder").add<bench::MotionRecorder>();
    for (int i = 0; i < kRecordedSteps; ++i) advance(level.world(), driving);
    bench::MotionReplay replay(*recorder.start, recorder.steps);
    for (auto _ : state) {
        if (replay.atEnd()) {
            state.PauseTiming();
            replay.reset();
            state.ResumeTiming();
        }
        replay.step();
    }
    showCounts(state, recorder.counts);
    std::size_t moves = 0;
    for (const bench::StepMoves& step : recorder.steps) moves += step.size();
    state.counters["moves"] =
        static_cast<double>(moves) / static_cast<double>(recorder.steps.size());
    state.counters["steps"] = static_cast<double>(recorder.steps.size());
}

// The game's own world over the same steps as its plain baseline records.
bench::WorldCounts gameCounts(int buildIndex, Driving driving) {
    ShippedLevel level(buildIndex);
    bench::WorldCounts counts;
    for (int i = 0; i < kRecordedSteps; ++i) {
        advance(level.world(), driving);
        counts.note(level.world().physics().box2dWorld());
    }
    return counts;
}

void gameFixedStep(benchmark::State& state, int buildIndex) {
    ShippedLevel level(buildIndex);
    // Every callable component's onFixedUpdate, the physics step and its trigger calls.
    for (auto _ : state) level.world().fixedStepPass();
    showCounts(state, gameCounts(buildIndex, Driving::FixedSteps));
    state.counters["goalRatio"] = 1.1;
}

void gameFrame(benchmark::State& state, int buildIndex) {
    ShippedLevel level(buildIndex);
    for (auto _ : state) level.world().frame(kStep);
    showCounts(state, gameCounts(buildIndex, Driving::Frames));
    state.counters["goalRatio"] = 1.6;
}

// A scene of the build list: its scene file and its map (empty where it has none).
struct BuildEntry {
    std::string scene;
    fs::path map;
};

std::vector<BuildEntry> buildList() {
    std::ifstream in(kContent / "build.json");
    const auto list = nlohmann::json::parse(in);
    std::vector<BuildEntry> entries;
    for (const auto& scene : list.at("scenes"))
        entries.push_back(
            {scene.at("scene").get<std::string>(),
             scene.contains("map") ? kContent / scene["map"].get<std::string>() : fs::path()});
    return entries;
}

// The level whose map file is largest: the one whose load reads most.
int largestLevel() {
    const auto entries = buildList();
    int best = -1;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const fs::path& map = entries[i].map;
        if (!map.empty() && (best < 0 || fs::file_size(map) > fs::file_size(entries[best].map)))
            best = static_cast<int>(i);
    }
    return best;
}

nlohmann::json parseFile(const fs::path& file);

// Map objects without a name (hazards, mostly): what a wider copy repeats.
int unnamedObjects(const nlohmann::json& layers) {
    int count = 0;
    for (const auto& layer : layers) {
        if (layer.contains("layers")) count += unnamedObjects(layer["layers"]);
        for (const auto& object : layer.value("objects", nlohmann::json::array()))
            count += object.value("name", std::string()).empty();
    }
    return count;
}

// The level with the most unnamed map objects, of those whose scene file is `scene`.
int busiestLevel(std::string_view scene) {
    const auto entries = buildList();
    int best = -1, most = -1;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].map.empty() || entries[i].scene != scene) continue;
        const int count = unnamedObjects(parseFile(entries[i].map).at("layers"));
        if (count > most) {
            best = static_cast<int>(i);
            most = count;
        }
    }
    return best;
}

// How a load of the level finds what it reads: afresh, as "Next level" or the level
// select load it (the last scene read is another), or again, as a retry after a fall.
enum class Reading { Afresh, Again };

void warmLoad(benchmark::State& state, int buildIndex, const fs::path& content, Reading reading,
              double goalRatio) {
    ShippedLevel level(buildIndex, content);
    // The game plays a frame between two loads, untimed here. Without its physics step
    // Box2D would keep every proxy of every load in its move buffer, and each load would
    // cost more than the one before.
    for (auto _ : state) {
        level.world().loadSceneNow(buildIndex);
        state.PauseTiming();
        level.world().frame(kStep);
        if (reading == Reading::Afresh) {
            level.world().loadSceneNow(0);
            level.world().frame(kStep);
        }
        state.ResumeTiming();
    }
    state.counters["goalRatio"] = goalRatio;
}

nlohmann::json parseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The files a load of the level reads once the game's templates are cached: the level
// scene, its map, the map's tile sets, and the object templates its objects use with
// their tile sets.
std::vector<fs::path> loadFiles(int buildIndex) {
    const fs::path map = buildList().at(buildIndex).map;
    std::vector<fs::path> files{kContent / "scenes" / "level.json", map};
    auto add = [&](const fs::path& from, const std::string& source) {
        const fs::path file = (from.parent_path() / source).lexically_normal();
        const bool fresh = std::find(files.begin(), files.end(), file) == files.end();
        if (fresh) files.push_back(file);
        return fresh;
    };
    const nlohmann::json doc = parseFile(map);
    for (const auto& tileset : doc.value("tilesets", nlohmann::json::array()))
        if (tileset.contains("source")) add(map, tileset["source"]);
    for (const auto& layer : doc.value("layers", nlohmann::json::array()))
        for (const auto& object : layer.value("objects", nlohmann::json::array()))
            if (object.contains("template") && add(map, object["template"])) {
                const fs::path tj = files.back();
                const nlohmann::json tmpl = parseFile(tj);
                if (tmpl.contains("tileset")) add(tj, tmpl["tileset"].at("source"));
            }
    return files;
}

// Reading and parsing what a load of the level reads.
void parseLoadFiles(benchmark::State& state, int buildIndex) {
    const std::vector<fs::path> files = loadFiles(buildIndex);
    state.counters["files"] = static_cast<double>(files.size());
    for (auto _ : state)
        for (const fs::path& file : files) benchmark::DoNotOptimize(parseFile(file));
}

// Maps this many times as wide as their level, the rest alike.
constexpr int kWider = 10;

// The content with the largest level kWider times as wide, made on first use.
class WideContent {
public:
    explicit WideContent(int buildIndex) : folder_(benchScratch("wide_content")) {
        bench::widenedContent(kContent, folder_, buildIndex, kWider);
    }
    ~WideContent() { fs::remove_all(folder_); }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

const fs::path& wideContent(int buildIndex) {
    static const WideContent wide(buildIndex);
    return wide.folder();
}

// The hero standing at the start, whole frames.
void standingFrame(benchmark::State& state, int buildIndex, bool wide) {
    ShippedLevel level(buildIndex, wide ? wideContent(buildIndex) : kContent);
    for (auto _ : state) level.world().frame(kStep);
    state.counters["goalRatio"] = 1.2;
}

void wideLoad(benchmark::State& state, int buildIndex) {
    warmLoad(state, buildIndex, wideContent(buildIndex), Reading::Afresh, kWider);
}

// Drawn with SDL's software renderer into a surface of the window's size.
void softwareRender(benchmark::State& state, int buildIndex, int width, int height,
                    double goalFrameShare) {
    ShippedLevel level(buildIndex);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        engine::SceneRenderer scene(renderer, level.world().sharedContent());
        scene.draw(level.world());  // textures and labels load once, as in a level's first frame
        for (auto _ : state) {
            scene.draw(level.world());
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    state.counters["goalFrameShare"] = goalFrameShare;
}

// Zombies from the game's template on rings 3 to 19 units around the hero, walking in;
// put back on their rings every 100 frames so that they keep closing in.
void enemiesClosingIn(benchmark::State& state, int buildIndex, int enemies) {
    ShippedLevel level(buildIndex);
    engine::World& world = level.world();
    const engine::Entity* hero = world.findWithTag("Player");
    const engine::Vec3 centre = hero ? hero->position() : engine::Vec3{};
    const auto zombie = world.library().loadTemplate("enemies/zombie");
    std::vector<engine::EntityHandle> crowd(static_cast<std::size_t>(enemies));
    auto ring = [&](int i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        return engine::Vec3{centre.x + side * (3.0f + static_cast<float>(i % 17)),
                            centre.y + static_cast<float>(i % 3), 0.0f};
    };
    auto placeAll = [&] {
        for (int i = 0; i < enemies; ++i) {
            if (engine::Entity* e = crowd[i].get())
                e->setPosition(ring(i));
            else
                crowd[i] = world.instantiate(zombie, ring(i)).handle();
        }
    };
    placeAll();
    world.frame(kStep);
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 100 == 0) {
            state.PauseTiming();
            placeAll();
            state.ResumeTiming();
        }
        world.frame(kStep);
    }
    state.counters["enemies"] = enemies;
    if (enemies > 0) state.counters["goalFrameShare"] = 0.01;
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

benchmark::internal::Benchmark* add(const std::string& name, auto fn, auto... args) {
    return benchmark::RegisterBenchmark(name.c_str(), fn, args...)
        ->ComputeStatistics("min", minimum)
        ->Unit(benchmark::kMicrosecond);
}

std::string levelName(int i) { return "level " + std::to_string(i); }

const bool registered = [] {
    engine::setLogSink([](std::string_view) {});  // level loads log their ads
    for (int level : {1, 33, 55}) {
        const std::string what = "fixed step, " + levelName(level);
        add(what, gameFixedStep, level);
        add(what + " ~ plain Box2D replaying its motion", plainStep, level, Driving::FixedSteps);
    }
    add("whole frame per step, level 55", gameFrame, 55);
    add("whole frame per step, level 55 ~ plain Box2D replaying its motion", plainStep, 55,
        Driving::Frames);
    const int largest = largestLevel();
    const std::string load = "warm load, largest " + levelName(largest);
    add(load, warmLoad, largest, kContent, Reading::Afresh, 1.5);
    add(load + " ~ parse its files", parseLoadFiles, largest);
    const std::string retry = "retry load, largest " + levelName(largest);
    // A retry reads nothing afresh: it must cost no more than a load that does.
    add(retry, warmLoad, largest, kContent, Reading::Again, 1.0);
    add(retry + " ~ a fresh load of it", warmLoad, largest, kContent, Reading::Afresh, 1.0);
    // The packed archive inflates what it reads; that must cost next to nothing.
    const std::string zipLoad = "warm load from content.zip, largest " + levelName(largest);
    add(zipLoad, warmLoad, largest, kContentZip, Reading::Afresh, 1.1);
    add(zipLoad + " ~ from the folder", warmLoad, largest, kContent, Reading::Afresh, 1.1);
    // The level that a wider copy adds most to, of those whose hero stands at the start
    // (an auto-running one would leave it).
    const int standing = busiestLevel("scenes/level.json");
    const std::string wide = levelName(standing) + " " + std::to_string(kWider) + "x as wide";
    add("warm load, " + wide, wideLoad, standing);
    add("warm load, " + wide + " ~ the level itself", warmLoad, standing, kContent, Reading::Afresh,
        kWider);
    add("standing frame, " + wide, standingFrame, standing, true);
    add("standing frame, " + wide + " ~ the level itself", standingFrame, standing, false);
    for (auto [w, h, goal] : {std::tuple{1280, 720, 0.25}, std::tuple{1920, 1080, 0.10}})
        add("software render, level 55, " + std::to_string(w) + "x" + std::to_string(h),
            softwareRender, 55, w, h, goal);
    for (int n : {10, 50, 100, 500, 2000}) {
        const std::string what = "frame, " + std::to_string(n) + " enemies closing in, level 1";
        add(what, enemiesClosingIn, 1, n);
        add(what + " ~ no enemies", enemiesClosingIn, 1, 0);
    }
    return true;
}();

}  // namespace
