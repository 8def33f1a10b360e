// The interface's share of a frame: every HUD element shown (balance, nine filled quick slots with a
// selection and its caption, the tutorial line, a message, a notification card) with the seed shop's
// page open over the farm, at 1280x720. "Draw" builds the draw lists and draws them with GL (llvmpipe
// under xvfb-run; skipped without a display) and waits for the picture: "Draw/unchanged" as a frame
// whose interface did not change (through the layer; goal p99 at most 1 ms), "Draw/counting" with the
// balance changing every frame (only its part drawn again), "Draw/direct" every widget drawn every
// frame without the layer (what it saves). "Build" is the CPU half alone, painting every widget.
// Run: xvfb-run -a -s "-screen 0 1280x720x24" game_ui_bench
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/uidraw/UiRenderer.h"
#include "game/boot/GameBoot.h"
#include "imgui.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// One game with the full HUD and the shop open, kept for all the runs.
struct Game {
    game::GameBoot boot;
    eng::Console console;
    eng::Scene scene;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "greenplot-ui-bench";

    Game() {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        std::filesystem::remove_all(dir);
        console.SetOutput([](std::string_view) {});
        game::BootOptions options;
        options.content = GREENPLOT_CONTENT_DIR;
        options.store = dir / "settings.db";
        options.language = "en";
        boot.Build(scene, console, options);
        Step(0.1);
        for (const char* line :
             {"ui HelpUI/ControlsHelp/Close", "ui DailyRewardUI/Pages/DailyReward/Days/Day1",
              "ui DailyRewardUI/Pages/DailyReward/Close", "coins 123456", "give 3 4", "give 5 3", "give 8 2",
              "give 10 2", "give 13 1", "give 15 2", "give 27 1", "give 30 1", "select 2"}) {
            console.Execute(line);
        }
        console.Execute("use SeedSeller");
        Step(4.0);
        console.Execute("coins 0");
        console.Execute("ui EconomyUI/Pages/Shop/Rows/Row3/Buy");  // too dear now: the message line
        console.Execute("coins 123456");
        Step(0.1);
    }
    ~Game() { std::filesystem::remove_all(dir); }
    void Step(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) scene.Step(1.0 / 60.0);
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlWindow() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) SDL_GL_MakeCurrent(window, context);
    }
    ~GlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    bool ok() const { return context != nullptr; }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

enum class Change { None, Counting, Direct };

void BM_InterfaceFrame_Draw(benchmark::State& state, Change change) {
    GlWindow gl;
    if (!gl.ok()) {
        state.SkipWithError("no display with OpenGL 3.3: run under xvfb-run");
        return;
    }
    Game& game = TheGame();
    eng::UiRenderer ui;
    ui.Init(true);
    ui.SetLayered(change != Change::Direct);
    std::vector<double> ms;
    double clearMs = 0, buildMs = 0, glMs = 0, changed = 0;
    int coins = 100000;
    auto since = [](auto t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    };
    auto frame = [&] {
        // The world's pass would have left a finished picture: the clear is not the interface's.
        auto t0 = std::chrono::steady_clock::now();
        glViewport(0, 0, kWidth, kHeight);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        clearMs += since(t0);
        if (change == Change::Counting) {
            game.console.Execute("coins " + std::to_string(++coins));
            game.scene.Step(1.0 / 60.0);
        }
        const auto start = std::chrono::steady_clock::now();
        const eng::PaintStats stats =
            ui.BuildFrame(&game.scene, {kWidth, kHeight}, {1.f, 1.f}, 1.0 / 60.0, {});
        buildMs += since(start);
        const auto g = std::chrono::steady_clock::now();
        ui.RenderGl();
        glFinish();
        glMs += since(g);
        ms.push_back(since(start));
        changed += ui.layerStats().changed;
        benchmark::DoNotOptimize(stats);
        SDL_GL_SwapWindow(gl.window);
    };
    // The first frames fill the layer (every tile drawn once): a steady frame is what is measured.
    for (int i = 0; i < 5; ++i) frame();
    ms.clear();
    clearMs = buildMs = glMs = changed = 0;
    const uint64_t built = ui.listsBuilt();
    for (auto _ : state) frame();
    const double n = static_cast<double>(state.iterations());
    state.counters["clear_ms"] = clearMs / n;
    state.counters["build_ms"] = buildMs / n;
    state.counters["gl_ms"] = glMs / n;
    state.counters["changed_tiles"] = changed / n;
    // The share of frames whose widgets were painted into new lists.
    state.counters["built_frames"] = static_cast<double>(ui.listsBuilt() - built) / n;
    state.counters["shown_tiles"] = ui.layerStats().composited;
    state.counters["covering_tiles"] = ui.layerStats().covering;
    ImDrawData* data = ui.drawData();
    state.counters["vertices"] = data ? data->TotalVtxCount : 0;
    ui.MakeCurrent();
    state.counters["atlas_px"] = ImGui::GetIO().Fonts->TexWidth * ImGui::GetIO().Fonts->TexHeight;
    Report(state, ms);
}
BENCHMARK_CAPTURE(BM_InterfaceFrame_Draw, unchanged, Change::None)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_InterfaceFrame_Draw, counting, Change::Counting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_InterfaceFrame_Draw, direct, Change::Direct)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_InterfaceFrame_Build(benchmark::State& state) {
    Game& game = TheGame();
    eng::UiRenderer ui;
    ui.Init(false);
    ui.SetLayered(false);  // every widget painted every frame, as a changed interface is
    std::vector<double> ms;
    int nodes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const eng::PaintStats stats =
            ui.BuildFrame(&game.scene, {kWidth, kHeight}, {1.f, 1.f}, 1.0 / 60.0, {});
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        nodes = stats.nodes;
    }
    state.counters["nodes"] = nodes;
    Report(state, ms);
}
BENCHMARK(BM_InterfaceFrame_Build)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
