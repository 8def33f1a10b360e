// Building the navigation mesh of the authored scene, as the game does at start-up, against
// gathering its input triangles alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationWorld.h"
#include "game/boot/GameBoot.h"

namespace {

// Boots the whole game once into a scene that both benchmarks share, then times the surface's
// Gather and its full Build on it. The settings directory is wiped before the boot, so no run
// starts from stored settings, and console output is discarded. The surface is looked up last
// because Build is what fills the scene.
struct Game {
    game::GameBoot boot;
    eng::Console console;
    eng::Scene scene;
    eng::NavMeshSurface* surface = nullptr;

    Game() {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        const auto dir = std::filesystem::temp_directory_path() / "greenplot-navmesh-bench";
        std::filesystem::remove_all(dir);
        game::BootOptions options;
        options.content = GREENPLOT_CONTENT_DIR;
        options.store = dir / "settings.db";
        console.SetOutput([](std::string_view) {});
        boot.Build(scene, console, options);
        surface = scene.FindObjectOfType<eng::NavMeshSurface>(true);
    }
};

// Constructed on the first call, which both benchmarks make before their timed loop, so the boot
// is not part of either figure.
Game& TheGame() {
    static Game game;
    return game;
}

void GatherSceneGeometry(benchmark::State& state) {
    Game& g = TheGame();
    for (auto _ : state) {
        auto geometry =
            eng::NavMeshSurface::Gather(g.scene, g.surface->walkableLayers, g.surface->obstacleLayers);
        benchmark::DoNotOptimize(geometry.triangles.data());
    }
}
BENCHMARK(GatherSceneGeometry)->Unit(benchmark::kMillisecond);

void BuildSceneNavMesh(benchmark::State& state) {
    Game& g = TheGame();
    for (auto _ : state) benchmark::DoNotOptimize(g.surface->Build());
    // Read once after the loop, from the mesh held by the scene's NavigationWorld.
    state.counters["polygons"] = eng::NavigationWorld::Of(g.scene).mesh.polygonCount();
}
BENCHMARK(BuildSceneNavMesh)->Unit(benchmark::kMillisecond);

}  // namespace
