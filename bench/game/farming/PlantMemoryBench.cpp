// Memory of a planted vegetable with its objects (the plant, its stages, body and effects, its growth
// record, its entry in the planted list): the heap bytes still held once it is planted, counted
// through the global allocator. Goal: under 4 KiB.
// A fertile plant with its fruits is shown beside it, per plant.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

#include "engine/core/Log.h"

#include "FarmBenchWorld.h"

namespace {
std::atomic<long long> g_liveBytes{0};

void Release(void* p) {
    if (!p) return;
    g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

// Counting replacements of the global allocation functions (malloc-backed, as the default ones are):
// the bytes held now, so short-lived buffers made while planting do not count.
void* operator new(size_t size) {
    if (void* p = std::malloc(size ? size : 1)) {
        g_liveBytes += static_cast<long long>(malloc_usable_size(p));
        return p;
    }
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}

namespace {

constexpr int kPlants = 1000;

template <class MakeRecord>
double BytesPerPlant(MakeRecord make) {
    bench::FarmBenchWorld world(/*withColliders=*/true);
    world.Populate(10);
    // The kept log is full, so each new line only replaces an old one.
    for (int i = 0; i < 5000; ++i) eng::Log::Info("warm-up line {}", i);
    // The scene's and the planted list's vectors grow by doubling: reserve-like warm-up so the
    // measured plants do not pay for one more doubling than their share.
    for (int i = 0; i < kPlants; ++i) world.Add(make(world), float(-i));
    world.scene().Step(0.0);
    const long long before = g_liveBytes.load();
    for (int i = 0; i < kPlants; ++i) world.Add(make(world), float(i));
    world.scene().Step(0.0);  // active, caught up, in the frame lists
    return double(g_liveBytes.load() - before) / kPlants;
}

void BM_PlantedVegetableMemory(benchmark::State& state) {
    double bytes = 0;
    for (auto _ : state)
        bytes = BytesPerPlant([](bench::FarmBenchWorld& w) { return w.GrowingRecord(bench::kCarrot); });
    state.counters["bytes_per_plant"] = bytes;
    state.counters["goal_bytes"] = 4096;
}

void BM_FertilePlantWithThreeFruitsMemory(benchmark::State& state) {
    double bytes = 0;
    for (auto _ : state) bytes = BytesPerPlant([](bench::FarmBenchWorld& w) { return w.BearingRecord(3); });
    state.counters["bytes_per_plant_with_fruits"] = bytes;
}

}  // namespace

BENCHMARK(BM_PlantedVegetableMemory)->Iterations(1);
BENCHMARK(BM_FertilePlantWithThreeFruitsMemory)->Iterations(1);
