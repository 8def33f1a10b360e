// A frame of 50 bots wandering the farm on the navigation mesh (new destinations every few
// seconds, a fresh path every second while walking), against the same frame with no bots.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/NPCController.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerState.h"

namespace {

// Times one Scene::Step over a small world of box colliders, with the bot count as the benchmark
// argument. World builds the scene and runs it past its start, so the timed loop holds nothing but
// steps and a frame count. The counters come from the agents outside that loop: path queries as a
// difference across it, speeds from the state it leaves.
constexpr int kGround = 10;
constexpr int kObstacle = 11;
constexpr double kDt = 1.0 / 60.0;

// The farm's shape: 100 m of ground, a fence round the field with a gate, three stalls, a tower.
std::unique_ptr<eng::Scene> World(int bots) {
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    eng::Random::Seed(3);
    auto scene = std::make_unique<eng::Scene>();
    scene->AddSystem(std::make_unique<eng::PhysicsWorld>());
    scene->Load([&] {
        auto box = [&](eng::Vec3 at, eng::Vec3 size, int layer) {
            eng::GameObject* o = scene->CreateObject("Box");
            o->transform().SetPosition(at);
            o->SetLayer(layer);
            o->AddComponent<eng::BoxCollider>()->size = size;
        };
        // Positions are box centres: a height of 1 at y -0.5 puts the ground's top at 0, and a
        // fence 1.1 high at 0.55 stands on it.
        box({0, -0.5f, 0}, {100, 1, 100}, kGround);
        box({0, 0.55f, -15}, {36, 1.1f, 0.2f}, kObstacle);
        // Pieces 16 wide centred at x -10 and 10 cover -18 to -2 and 2 to 18, which leaves a gate
        // 4 wide.
        box({-10, 0.55f, 12}, {16, 1.1f, 0.2f}, kObstacle);
        box({10, 0.55f, 12}, {16, 1.1f, 0.2f}, kObstacle);
        box({-18, 0.55f, -1.5f}, {0.2f, 1.1f, 27}, kObstacle);
        box({18, 0.55f, -1.5f}, {0.2f, 1.1f, 27}, kObstacle);
        for (float x : {-8.f, 0.f, 8.f}) box({x, 0.65f, -12.2f}, {3.4f, 1.3f, 2.6f}, kObstacle);
        box({-22, 2, -10}, {2.2f, 4, 2.2f}, kObstacle);
        auto* surface = scene->CreateObject("Navigation")->AddComponent<eng::NavMeshSurface>();
        surface->walkableLayers = eng::LayerMask::Layer(kGround);
        surface->obstacleLayers = eng::LayerMask::Layer(kObstacle);
        surface->cellSize = 0.25f;
        for (int i = 0; i < bots; ++i) {
            eng::GameObject* o = scene->CreateObject("Bot");
            // Ten bots to a row, 3 apart in x and 4 in z: bot 49 is in column 9, row 4, so it
            // starts at x 12, z 8, inside the fence.
            o->transform().SetPosition({-15.f + float(i % 10) * 3.f, 0, -8.f + float(i / 10) * 4.f});
            auto* agent = o->AddComponent<eng::NavMeshAgent>();
            agent->speed = 2.2f;
            auto* p = o->AddComponent<game::Player>();
            p->playerState = o->AddComponent<game::PlayerState>();
            o->AddComponent<game::NPCController>();
        }
    });
    // Past the start, so every bot is on its way.
    for (int i = 0; i < 120; ++i) scene->Step(kDt);
    return scene;
}

void WanderingBotsFrame(benchmark::State& state) {
    const int bots = static_cast<int>(state.range(0));
    auto scene = World(bots);
    int64_t frames = 0;
    int64_t queriesBefore = 0;
    auto queries = [&] {
        int64_t n = 0;
        for (auto* a : scene->FindObjectsOfType<eng::NavMeshAgent>()) n += a->pathQueries();
        return n;
    };
    // Read after the warm-up in World, so paths requested during those 120 steps are left out.
    queriesBefore = queries();
    for (auto _ : state) {
        scene->Step(kDt);
        ++frames;
    }
    state.counters["paths_per_frame"] = double(queries() - queriesBefore) / double(frames);
    double speed = 0.0;
    int walking = 0;
    // A single sample after the last frame, not an average over the run.
    for (auto* a : scene->FindObjectsOfType<eng::NavMeshAgent>()) {
        speed += glm::length(a->velocity());
        walking += glm::length(a->velocity()) > 0.1f ? 1 : 0;
    }
    state.counters["walking_now"] = walking;
    // With Arg(0) there is nothing to divide by, so the mean is reported as 0.
    state.counters["mean_speed"] = bots ? speed / bots : 0.0;
}
BENCHMARK(WanderingBotsFrame)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
