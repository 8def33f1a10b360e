// One search of the interaction chooser with many usable objects in range. Goal: 1,000 objects within
// the 5-unit radius in at most 0.1 ms per search (release build). The baseline, in the same run, is
// the sphere query alone over the same colliders: `vs_query` is what choosing adds on top of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/interaction/Interaction.h"
#include "game/interaction/InteractionManager.h"

namespace {

constexpr int kUsableLayer = 8;

// `n` usable objects scattered inside the search radius around the origin, and the chooser there.
struct ChooserWorld {
    explicit ChooserWorld(int n) {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::Random::Seed(11);
        scene = std::make_unique<eng::Scene>();
        scene->AddSystem(std::make_unique<eng::PhysicsWorld>());
        scene->Load([&] {
            chooser = scene->CreateObject("Chooser")->AddComponent<game::InteractionManager>();
            chooser->interactionLayer = eng::LayerMask::Layer(kUsableLayer);
            for (int i = 0; i < n; ++i) {
                eng::GameObject* o = scene->CreateObject("Usable");
                o->SetLayer(kUsableLayer);
                o->transform().SetPosition(eng::Random::InsideUnitSphere() * 4.5f);
                o->AddComponent<eng::SphereCollider>()->radius = 0.3f;
                o->AddComponent<game::Interaction>()->title = {"Взять", "Take", "Al"};
            }
        });
        scene->Step(1.0 / 60.0);
    }
    ~ChooserWorld() { eng::Log::SetPrintLevel(eng::LogLevel::Info); }

    std::unique_ptr<eng::Scene> scene;
    game::InteractionManager* chooser = nullptr;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Seconds per sphere query over the same field, measured once.
double QueryBaseline(int n) {
    ChooserWorld world(n);
    constexpr int kRuns = 5000;
    size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        found += eng::Physics::OverlapSphere(eng::Vec3{0.f}, 5.f, eng::LayerMask::Layer(kUsableLayer)).size();
    benchmark::DoNotOptimize(found);
    return Seconds(std::chrono::steady_clock::now() - start) / kRuns;
}

void BM_ChooserSearch(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const double baseline = QueryBaseline(n);
    ChooserWorld world(n);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        world.chooser->Search();
        // Each search must choose again, as it does when the player moves on.
        world.chooser->currentInteraction.reset();
    }
    const double perSearch = Seconds(std::chrono::steady_clock::now() - start) / double(state.iterations());
    state.counters["objects"] = n;
    state.counters["us_per_search"] = perSearch * 1e6;
    state.counters["us_query_alone"] = baseline * 1e6;
    state.counters["vs_query"] = perSearch / baseline;
    state.counters["goal_us"] = 100;
}

}  // namespace

BENCHMARK(BM_ChooserSearch)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
