// Memory of scene objects, counted through the global allocator. Goal: an empty object with its
// transform stays under 512 bytes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Scene.h"

namespace {
std::atomic<size_t> g_allocatedBytes{0};
}

// Counting replacements of the global allocation functions (malloc-backed, as the default ones are).
void* operator new(size_t size) {
    g_allocatedBytes += size;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

void BM_EmptyObjectMemory(benchmark::State& state) {
    constexpr int kObjects = 10000;
    double bytesPerObject = 0;
    for (auto _ : state) {
        eng::Scene scene;
        scene.CreateObject("Warm-up");  // the scene's own vectors take their first block here
        const size_t before = g_allocatedBytes.load();
        for (int i = 0; i < kObjects; ++i) scene.CreateObject("Object");
        bytesPerObject = double(g_allocatedBytes.load() - before) / kObjects;
    }
    state.counters["bytes_per_object"] = bytesPerObject;
    state.counters["goal_bytes"] = 512;
    state.counters["sizeof_GameObject"] = sizeof(eng::GameObject);
}

}  // namespace

BENCHMARK(BM_EmptyObjectMemory)->Iterations(3);
