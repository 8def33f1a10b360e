// Frame time of the whole game in a 1280x720 window on this machine's GL (llvmpipe under xvfb-run):
// 600 frames of the empty farm, 10, 1,000 and 10,000 grown plants, and the farm as a player keeps it
// (all eight plots bought and planted with 1,081 tomato bushes bearing 3,243 fruits, six bots, the
// player walking), each frame stepping the game, drawing it and the interface from the main camera
// and swapping. Beside each size, in the same run and window, the floor: a bare instanced draw of
// the same number of triangles (FloorProbe). Printed: p50, p99 and max in milliseconds, the floor's
// p50 and p99, vs_floor = p99 / floor p99, the goal, the interface's mean share in milliseconds,
// triangles, draw calls and the shares of logic, drawing and swapping.
// GREENPLOT_NO_MALLOPT=1 leaves the allocator untuned, to measure what tuning it gives;
// GREENPLOT_PIXEL_FOG=1 has every face take its fog per pixel, and mesa_glthread=false keeps the
// driver's work on the main thread, to measure what each gives;
// GREENPLOT_FRAME_SHOTS=FOLDER writes each size's last frame there as a PNG (farm.png, 1000.png ...).
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/app/app_frame_bench
#include <SDL.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FloorProbe.h"
#include "app/Screenshot.h"
#include "engine/console/Console.h"
#include "engine/core/Allocator.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/FrameTimes.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SoftwareGl.h"
#include "engine/uidraw/UiRenderer.h"
#include "game/boot/GameBoot.h"
#include "game/farming/GrownPlants.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kFrames = 600;

struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;

    GlWindow() {
        if (!std::getenv("DISPLAY")) {
            error = "no display: run under xvfb-run";
            return;
        }
        eng::software_gl::TuneBeforeContext();  // as the game's window does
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

enum class Field { Plants, Farm };

struct Timed {
    eng::FrameTimes::Summary summary;
    double uiMs = 0.0;
    double uiChangedTiles = 0.0;
    eng::FrameStats drawn;
};

// The floor for `triangles`: the probe's frames (clear, draw, swap) in the same window.
eng::FrameTimes::Summary Floor(GlWindow& w, size_t triangles) {
    bench::FloorProbe probe;
    std::string error;
    eng::FrameTimes times(kFrames);
    if (!probe.Build(error)) return {};
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int i = 0; i < kFrames + 30; ++i) {
        const auto t0 = SDL_GetPerformanceCounter();
        probe.Draw(triangles, kWidth, kHeight);
        const auto t1 = SDL_GetPerformanceCounter();
        SDL_GL_SwapWindow(w.window);
        const auto t2 = SDL_GetPerformanceCounter();
        if (i >= 30) times.Add({0.0, (t1 - t0) / frequency, (t2 - t1) / frequency}, {});
    }
    return times.Summarize();
}

void BM_Frame(benchmark::State& state, Field field, int plants) {
    GlWindow& w = Window();
    if (!w.context) {
        state.SkipWithError(w.error.c_str());
        return;
    }
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    char pattern[] = "/tmp/greenplot-frame-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    Timed run;
    {
        eng::Scene scene;
        eng::ScriptedInputSource keys;
        scene.AddSystem(std::make_unique<eng::InputSystem>())->AddSource(&keys);
        eng::Console console;
        console.SetOutput([](std::string_view) {});
        game::GameBoot boot;
        game::BootOptions options;
        options.content = GREENPLOT_CONTENT_DIR;
        options.store = dir / "store.db";
        options.language = "en";
        options.headless = true;  // silent: sound is not measured here
        if (!boot.Build(scene, console, options)) {
            state.SkipWithError("the game did not boot");
            return;
        }
        if (eng::Camera::main) eng::Camera::main->screenSize = {kWidth, kHeight};
        scene.Step(1.0 / 60.0);
        // The pages of a first start closed: the frame shows the farm and its HUD. The controls
        // help comes up once the daily rewards are closed.
        for (const char* line :
             {"ui DailyRewardUI/Pages/DailyReward/Days/Day1", "ui DailyRewardUI/Pages/DailyReward/Close"})
            console.Execute(line);
        for (int i = 0; i < 6; ++i) scene.Step(1.0 / 60.0);
        if (console.Execute("ui HelpUI/ControlsHelp/Close").kind != eng::CommandResult::Kind::Ok) {
            state.SkipWithError("the controls help did not close");
            return;
        }
        if (field == Field::Farm) {
            const auto plots = game::GrownPlants::UnlockAllPlots(scene);
            if (plots.size() != 8) {
                state.SkipWithError("the farm has not eight plots");
                return;
            }
            game::GrownPlants::Plant(scene, plants, {4}, plots, 3);  // tomato bushes
        } else {
            game::GrownPlants::Plant(scene, plants, game::GrownPlants::kMixedKinds,
                                     game::GrownPlants::PlotCentres(scene), 0);
        }
        scene.Step(1.0 / 60.0);
        std::string error;
        auto renderer = eng::GlRenderer::Create(error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer->cornerFog = !std::getenv("GREENPLOT_PIXEL_FOG");
        eng::UiRenderer ui;
        ui.Init(true);
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        auto now = [] { return SDL_GetPerformanceCounter(); };
        int frame = 0;
        // The player walks up and down the farm, two seconds each way.
        auto walk = [&] {
            if (field != Field::Farm) return;
            if (frame % 240 == 0) {
                keys.KeyUp(eng::Key::S);
                keys.KeyDown(eng::Key::W);
            } else if (frame % 240 == 120) {
                keys.KeyUp(eng::Key::W);
                keys.KeyDown(eng::Key::S);
            }
            ++frame;
        };
        // As the window draws: the interface brought up to date first, then the world, then the
        // interface laid over it.
        auto drawFrame = [&] {
            const auto u0 = now();
            ui.BuildFrame(&scene, {kWidth, kHeight}, {1.f, 1.f}, 1.0 / 60.0, {});
            ui.PrepareGl();
            const auto u1 = now();
            eng::FrameStats drawn = renderer->Render(scene, eng::Camera::main, {kWidth, kHeight});
            const auto u2 = now();
            ui.RenderGl();
            return std::pair{drawn, static_cast<double>((u1 - u0) + (now() - u2)) / frequency};
        };
        for (int i = 0; i < 30; ++i) {  // warm-up: first uploads, glyphs, shader variants
            walk();
            scene.Step(1.0 / 60.0);
            drawFrame();
            SDL_GL_SwapWindow(w.window);
        }
        eng::FrameTimes times(kFrames);
        double uiSeconds = 0.0;
        for (auto _ : state) {
            walk();
            const auto t0 = now();
            scene.Step(1.0 / 60.0);
            const auto t1 = now();
            const auto [drawn, uiTime] = drawFrame();
            const auto t2 = now();
            SDL_GL_SwapWindow(w.window);
            const auto t3 = now();
            const eng::FrameTime t{(t1 - t0) / frequency, (t2 - t1) / frequency, (t3 - t2) / frequency};
            times.Add(t, drawn);
            uiSeconds += uiTime;
            run.uiChangedTiles += ui.layerStats().changed;
            run.drawn = drawn;
            state.SetIterationTime(t.total());
        }
        // The last frame as a picture, to look at what was measured.
        if (const char* folder = std::getenv("GREENPLOT_FRAME_SHOTS")) {
            drawFrame();
            std::string shotError;
            const std::string name =
                std::string(field == Field::Farm ? "farm" : std::to_string(plants)) + ".png";
            if (!app::Screenshot::Save(std::filesystem::path(folder) / name, kWidth, kHeight, shotError))
                state.SkipWithError(shotError.c_str());
            SDL_GL_SwapWindow(w.window);
        }
        run.summary = times.Summarize();
        run.uiMs = uiSeconds * 1000.0 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    }
    std::filesystem::remove_all(dir);
    const auto& s = run.summary;
    const auto floor = Floor(w, static_cast<size_t>(s.triangles));
    state.counters["p50_ms"] = s.p50;
    state.counters["p99_ms"] = s.p99;
    state.counters["max_ms"] = s.max;
    state.counters["floor_p50_ms"] = floor.p50;
    state.counters["floor_p99_ms"] = floor.p99;
    state.counters["vs_floor"] = floor.p99 > 0.0 ? s.p99 / floor.p99 : 0.0;
    state.counters["ui_ms"] = run.uiMs;
    state.counters["ui_changed_tiles"] = run.uiChangedTiles / kFrames;
    state.counters["logic"] = s.logicShare;
    state.counters["draw"] = s.drawShare;
    state.counters["swap"] = s.swapShare;
    state.counters["triangles"] = s.triangles;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["instances"] = static_cast<double>(run.drawn.instances);
    state.counters["hidden"] = static_cast<double>(run.drawn.hidden);
    if (field == Field::Farm || plants >= 10000)
        state.counters["goal_p99_ms"] = plants >= 10000 ? 33.0 : 16.7;
    if (plants == 0) state.counters["goal_vs_floor"] = 2.0;
    if (field == Field::Farm || plants >= 10000) state.counters["goal_vs_floor"] = 1.5;
}

}  // namespace

int main(int argc, char** argv) {
    const char* off = std::getenv("GREENPLOT_NO_MALLOPT");
    if (!off || std::string(off) != "1") eng::TuneAllocatorForFrames();
    for (int plants : {0, 10, 1000, 10000}) {
        benchmark::RegisterBenchmark(("BM_Frame/" + std::to_string(plants)).c_str(), BM_Frame, Field::Plants,
                                     plants)
            ->Iterations(kFrames)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Frame/farm", BM_Frame, Field::Farm, 1081)
        ->Iterations(kFrames)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
