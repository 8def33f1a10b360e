// The collision world at farm sizes. Goals (release build): a raycast and a sphere overlap among
// 10,000 colliders within 20 us each; a frame in which nothing moved grows linearly with the
// colliders; 5,000 colliders added in a line (a saved farm's order, the worst for the tree) reach
// their first frame within 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSpacing = 1.f;

// A square field of plant-sized boxes, one per metre; `shuffled` adds them in random order,
// otherwise row by row as a saved farm lists them.
struct Field {
    eng::Scene scene;
    eng::PhysicsWorld* world = nullptr;
    int side = 0;

    Field(int n, bool shuffled) {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        world = scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        side = static_cast<int>(std::ceil(std::sqrt(double(n))));
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
        scene.Load([&] {
            for (int i : order) {
                eng::GameObject* o = scene.CreateObject("Plant");
                o->transform().SetPosition({float(i % side) * kSpacing, 0.f, float(i / side) * kSpacing});
                o->AddComponent<eng::BoxCollider>()->size = {0.8f, 0.6f, 0.8f};
            }
        });
        scene.Step(kFrame);
    }
    ~Field() { eng::Log::SetPrintLevel(eng::LogLevel::Info); }

    // Points spread over the field, the same for every run.
    std::vector<eng::Vec3> Points(float y) const {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> across(0.f, float(side) * kSpacing);
        std::vector<eng::Vec3> out(1024);
        for (auto& p : out) p = {across(rng), y, across(rng)};
        return out;
    }
};

void BM_RaycastDown(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), false);
    const auto points = field.Points(10.f);
    size_t i = 0, hits = 0;
    eng::RaycastHit hit;
    for (auto _ : state) {
        const eng::Ray ray{points[i++ & 1023], {0.f, -1.f, 0.f}};
        hits += field.world->Raycast(ray, hit, 50.f, eng::LayerMask::All());
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] = double(hits) / double(state.iterations());
    state.counters["tree_depth"] = field.world->treeDepth();
    state.counters["goal_us"] = 20;
}

// A long low ray across the whole field: many candidates before the nearest is known.
void BM_RaycastAcross(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), false);
    const auto points = field.Points(0.f);
    size_t i = 0;
    eng::RaycastHit hit;
    for (auto _ : state) {
        const eng::Vec3 from = points[i++ & 1023];
        const eng::Ray ray{{-5.f, 0.f, from.z}, {1.f, 0.f, 0.f}};
        benchmark::DoNotOptimize(field.world->Raycast(ray, hit, 1000.f, eng::LayerMask::All()));
    }
    state.counters["goal_us"] = 20;
}

void BM_OverlapSphere(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), false);
    const auto points = field.Points(0.f);
    size_t i = 0, found = 0;
    eng::Collider* buffer[16];
    for (auto _ : state) {
        found +=
            field.world->OverlapSphereNonAlloc(points[i++ & 1023], 1.5f, buffer, 16, eng::LayerMask::All());
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["found_per_query"] = double(found) / double(state.iterations());
    state.counters["goal_us"] = 20;
}

// A frame of the world when nothing moved (the farm's usual case), with one limb of a fallen bot
// resting on the field: whenever a body is simulated the world is stepped, and the step walks every
// collider. The frame is timed, per frame and per collider (`ns_per_collider`, near constant when
// the cost grows linearly).
void BM_StillFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field field(n, true);
    field.scene.Load([&] {
        eng::GameObject* limb = field.scene.CreateObject("Limb");
        limb->transform().SetPosition({0.5f, 1.f, 0.5f});
        auto* body = limb->AddComponent<eng::Rigidbody>();
        body->size = {0.3f, 0.3f, 0.3f};
        body->SetKinematic(false);
    });
    for (int i = 0; i < 240; ++i) field.scene.Step(kFrame);  // fallen and at rest
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) field.scene.Step(kFrame);
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                            double(state.iterations());
    state.counters["colliders"] = n;
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["ns_per_collider"] = perFrame * 1e9 / n;
}

// A frame in which one collider in a hundred is moved by a script.
void BM_FewMovedFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Field field(n, true);
    std::vector<eng::Transform*> movers;
    int k = 0;
    for (eng::GameObject* o : field.scene.roots()) {
        if (k++ % 100 == 0) movers.push_back(&o->transform());
    }
    float t = 0.f;
    for (auto _ : state) {
        t += 0.01f;
        for (eng::Transform* m : movers)
            m->SetLocalPosition(m->localPosition() + eng::Vec3(0.f, std::sin(t) * 0.01f, 0.f));
        field.scene.Step(kFrame);
    }
    state.counters["moved"] = double(movers.size());
}

// From nothing to the first frame: colliders added in a line, then one frame.
void BM_LoadLineToFirstFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            eng::Scene scene;
            scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
            scene.Load([&] {
                for (int i = 0; i < n; ++i) {
                    eng::GameObject* o = scene.CreateObject("Plant");
                    o->transform().SetPosition({float(i) * kSpacing, 0.f, 0.f});
                    o->AddComponent<eng::BoxCollider>()->size = {0.8f, 0.6f, 0.8f};
                }
            });
            scene.Step(kFrame);
            state.PauseTiming();
            state.counters["tree_depth"] = scene.GetSystem<eng::PhysicsWorld>()->treeDepth();
        }
        state.ResumeTiming();
    }
    state.counters["goal_ms"] = 300;
}

}  // namespace

BENCHMARK(BM_RaycastDown)->Arg(10000);
BENCHMARK(BM_RaycastAcross)->Arg(10000);
BENCHMARK(BM_OverlapSphere)->Arg(10000);
BENCHMARK(BM_StillFrame)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FewMovedFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLineToFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(2);
