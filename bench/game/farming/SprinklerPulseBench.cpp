// One boost pulse of a sprinkler with many plants in reach. Goal: 1,000 plants within its radius in
// at most 0.1 ms per pulse (release build). The baseline, in the same run, is the sphere query alone
// over the same plants: `vs_query` is what the pulse adds on top of finding them.
#include <benchmark/benchmark.h>

#include <chrono>

#include "FarmBenchWorld.h"
#include "engine/physics/Physics.h"
#include "game/farming/Sprinkler.h"

namespace {

constexpr int kPlantLayer = 8;
constexpr float kReach = 5.f;

// `n` growing plants in a row across the sprinkler's reach, and the sprinkler in the middle.
struct PulseWorld {
    explicit PulseWorld(int n) : world(true) {
        for (int i = 0; i < n; ++i)
            world.Add(world.GrowingRecord(bench::kCarrot), -4.f + 8.f * float(i) / float(n));
        world.scene().Load([&] {
            sprinkler = world.scene().CreateObject("Sprinkler")->AddComponent<game::Sprinkler>();
            sprinkler->forPlace = true;  // no pulses of its own, no lifetime: only the measured ones
            sprinkler->detectionRadius = kReach;
            sprinkler->_layer = eng::LayerMask::Layer(kPlantLayer);
            sprinkler->chanceBigVegetable = 5.f;
            sprinkler->goldChance = 2.f;
            sprinkler->rainbowChance = 0.5f;
        });
        world.scene().Step(1.0 / 60.0);
    }
    bench::FarmBenchWorld world;
    game::Sprinkler* sprinkler = nullptr;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double QueryBaseline(int n) {
    PulseWorld w(n);
    constexpr int kRuns = 5000;
    size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        found +=
            eng::Physics::OverlapSphere(eng::Vec3{0.f}, kReach, eng::LayerMask::Layer(kPlantLayer)).size();
    benchmark::DoNotOptimize(found);
    return Seconds(std::chrono::steady_clock::now() - start) / kRuns;
}

void BM_SprinklerPulse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double baseline = QueryBaseline(n);
    PulseWorld w(n);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) w.sprinkler->SetBuff();
    const double perPulse = Seconds(std::chrono::steady_clock::now() - start) / double(state.iterations());
    state.counters["plants"] = n;
    state.counters["us_per_pulse"] = perPulse * 1e6;
    state.counters["us_query_alone"] = baseline * 1e6;
    state.counters["vs_query"] = perPulse / baseline;
    state.counters["goal_us"] = 100;
}

}  // namespace

BENCHMARK(BM_SprinklerPulse)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
