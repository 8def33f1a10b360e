// A scene frame over N ticking components against the floor it cannot beat: a plain loop of virtual
// OnTick calls over the same components, in the same memory. Goal: the scene stays within 2x of it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"

namespace {

struct Counter : eng::Component {
    int ticks = 0;
    void OnTick() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_SceneTick(benchmark::State& state) {
    eng::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    scene.Load([&] {
        for (int i = 0; i < n; ++i) scene.CreateObject("O")->AddComponent<Counter>();
    });
    scene.Step(1.0 / 60);  // runs every OnStart
    for (auto _ : state) scene.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    eng::Scene scene;
    const auto n = static_cast<int>(state.range(0));
    std::vector<eng::Component*> items;
    scene.Load([&] {
        for (int i = 0; i < n; ++i) items.push_back(scene.CreateObject("O")->AddComponent<Counter>());
    });
    for (auto _ : state) {
        for (eng::Component* c : items) c->OnTick();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_SceneTick)->Arg(1000)->Arg(100000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(100000);
