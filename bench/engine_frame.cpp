// One frame of the engine core: an empty scene, and 1,000 entities with 3 components
// each (update and fixed calls), at 50 frames per second so every frame has one step.
#include <benchmark/benchmark.h>

#include "engine/reflect.h"
#include "engine/world.h"

namespace {
class Spinner final : public engine::Component {
    SB_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void onUpdate() override { angle += 0.5f; }
    void onFixedUpdate() override { angle -= 0.25f; }
};
}  // namespace

SB_REGISTER(Spinner)
void Spinner::describe(engine::Reflect<Spinner>& r) { r.field("angle", &Spinner::angle); }

static void BM_EmptySceneFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.frame(0.02f);
}
BENCHMARK(BM_EmptySceneFrame);

static void BM_ThousandEntityFrame(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        auto& e = world.createEntity("e" + std::to_string(i));
        for (int c = 0; c < 3; ++c) e.add<Spinner>();
    }
    world.frame(0.02f);
    for (auto _ : state) world.frame(0.02f);
    state.counters["entities"] = static_cast<double>(world.entities().size());
}
BENCHMARK(BM_ThousandEntityFrame);
