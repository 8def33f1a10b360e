// Frame time of the whole game in a 1280x720 window on this machine's GL (llvmpipe under xvfb-run):
// 600 frames with 0 (the empty farm), 10, 1,000 and 10,000 grown plants, each frame stepping the
// game, drawing it from the main camera and swapping. Printed beside each figure: p50 and p99 in
// milliseconds against the goals (a 60 Hz frame at 1,000 plants, 33 ms at 10,000), the triangles
// and draw calls per frame, and the shares of game logic, drawing and swapping.
// GREENPLOT_NO_MALLOPT=1 leaves the allocator untuned, to measure what tuning it gives.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/app/app_frame_bench
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/console/Console.h"
#include "engine/core/Allocator.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/GlRenderer.h"
#include "game/boot/GameBoot.h"
#include "game/core/VegetableData.h"
#include "game/farming/Farm.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;

    GlWindow() {
        if (!std::getenv("DISPLAY")) {
            error = "no display: run under xvfb-run";
            return;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("Greenplot frame benchmark", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetSwapInterval(0);  // measure the work, not the display's rhythm
    }
};

GlWindow& Window() {
    static GlWindow w;
    return w;
}

// Grown plants of several kinds spread over the eight plots, as a full farm would hold them.
void Plant(int count) {
    static const int kinds[] = {0, 2, 7, 12, 14, 20, 25, 4};  // carrot, potato, corn, pumpkin, ...
    const float plotX[] = {-10.5f, -3.5f, 3.5f, 10.5f};
    const float plotZ[] = {4.f, -4.f};
    const int perPlot = (count + 7) / 8;
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perPlot)))));
    for (int i = 0; i < count; ++i) {
        const int plot = i % 8, k = i / 8;
        const float step = 5.4f / static_cast<float>(side);
        const eng::Vec3 at{plotX[plot % 4] - 2.7f + step * (static_cast<float>(k % side) + 0.5f), 0.05f,
                           plotZ[plot / 4] - 2.7f + step * (static_cast<float>(k / side) + 0.5f)};
        auto d = std::make_shared<game::VegetableData>();
        d->itemId = kinds[i % 8];
        d->totalGrowthTime = 60.f;
        d->progress = 1.f;
        d->weight = 0.5f + 0.1f * static_cast<float>(i % 5);
        d->plantedTime = game::ServerTime::Instance->CurrentServerTime();
        game::Saves::Instance->plantedVegetables.push_back(d);
        game::Farm::manager->SetVegetable(d, at, eng::Vec3{0.f, static_cast<float>(i * 37 % 360), 0.f},
                                          false);
    }
}

void BM_Frame(benchmark::State& state) {
    GlWindow& w = Window();
    if (!w.context) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    const int plants = static_cast<int>(state.range(0));
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    char pattern[] = "/tmp/greenplot-frame-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    double p50 = 0, p99 = 0;
    eng::FrameTimes times(600);
    {
        eng::Scene scene;
        eng::Console console;
        game::GameBoot boot;
        game::BootOptions options;
        options.content = GREENPLOT_CONTENT_DIR;
        options.store = dir / "store.db";
        options.headless = true;  // silent: sound is not measured here
        if (!boot.Build(scene, console, options)) {
            state.SkipWithError("the game did not boot");
            return;
        }
        if (eng::Camera::main) eng::Camera::main->screenSize = {kWidth, kHeight};
        scene.Step(1.0 / 60.0);
        Plant(plants);
        scene.Step(1.0 / 60.0);
        std::string error;
        auto renderer = eng::GlRenderer::Create(error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto now = [] { return SDL_GetPerformanceCounter(); };
        for (int i = 0; i < 30; ++i) {  // warm-up: first uploads, glyphs, shader variants
            scene.Step(1.0 / 60.0);
            renderer->Render(scene, eng::Camera::main, {kWidth, kHeight});
            SDL_GL_SwapWindow(w.window);
        }
        eng::FrameStats drawn;
        for (auto _ : state) {
            const auto t0 = now();
            scene.Step(1.0 / 60.0);
            const auto t1 = now();
            drawn = renderer->Render(scene, eng::Camera::main, {kWidth, kHeight});
            const auto t2 = now();
            SDL_GL_SwapWindow(w.window);
            const auto t3 = now();
            const eng::FrameTime t{(t1 - t0) / frequency, (t2 - t1) / frequency, (t3 - t2) / frequency};
            times.Add(t, drawn);
            state.SetIterationTime(t.total());
        }
        const auto s = times.Summarize();
        p50 = s.p50;
        p99 = s.p99;
        state.counters["p50_ms"] = s.p50;
        state.counters["p99_ms"] = s.p99;
        state.counters["max_ms"] = s.max;
        state.counters["logic"] = s.logicShare;
        state.counters["draw"] = s.drawShare;
        state.counters["swap"] = s.swapShare;
        state.counters["triangles"] = s.triangles;
        state.counters["drawCalls"] = s.drawCalls;
        state.counters["instances"] = static_cast<double>(drawn.instances);
        state.counters["hidden"] = static_cast<double>(drawn.hidden);
        if (plants >= 10000) {
            state.counters["goal_p99_ms"] = 33.0;
        } else if (plants >= 1000) {
            state.counters["goal_p99_ms"] = 16.7;
        }
    }
    std::filesystem::remove_all(dir);
    benchmark::DoNotOptimize(p50 + p99);
}

BENCHMARK(BM_Frame)->Arg(0)->Arg(10)->Arg(1000)->Arg(10000)->Iterations(600)->UseManualTime()->Unit(
    benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const char* off = std::getenv("GREENPLOT_NO_MALLOPT");
    if (!off || std::string(off) != "1") eng::TuneAllocatorForFrames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
