// Frame cost of a growing field with every plant's collider in the physics world. Goal: 10,000
// plants (every fifth a fertile plant bearing three fruits) under 1.7 ms per frame in a release
// build, growing linearly with the number of plants: `per_plant_vs_100` stays near 1 when the cost
// per plant does not depend on the field's size.
//
// The start of a saved field is timed on the real program, launch to first frame: see
// bench/game/boot/StartUpBench.cpp.
#include <benchmark/benchmark.h>

#include <chrono>

#include "FarmBenchWorld.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Seconds per plant per frame of a 100-plant field, measured once as the baseline.
double BaselinePerPlant() {
    static const double perPlant = [] {
        bench::FarmBenchWorld world(true);
        world.Populate(100);
        constexpr int kFrames = 20000;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) world.scene().Step(kFrame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return took.count() / kFrames / 100.0;
    }();
    return perPlant;
}

void BM_FarmFrame(benchmark::State& state) {
    const int plants = static_cast<int>(state.range(0));
    const double baseline = BaselinePerPlant();
    bench::FarmBenchWorld world(true);
    world.Populate(plants);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) world.scene().Step(kFrame);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double perFrame = took.count() / double(state.iterations());
    state.counters["plants"] = plants;
    state.counters["ms_per_frame"] = perFrame * 1e3;
    state.counters["ns_per_plant"] = perFrame / plants * 1e9;
    state.counters["per_plant_vs_100"] = perFrame / plants / baseline;
    state.counters["goal_ms_at_10000"] = 1.7;
}

}  // namespace

BENCHMARK(BM_FarmFrame)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
