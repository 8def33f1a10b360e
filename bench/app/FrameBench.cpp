// Frame time of the whole game in a 1280x720 window on this machine's GL (llvmpipe under xvfb-run):
// 600 frames of the empty farm, 10, 1,000 and 10,000 grown plants, and the farm as a player keeps it
// (all eight plots bought and planted with 1,081 tomato bushes bearing 3,243 fruits, six bots, the
// player walking), each frame stepping the game, drawing it and the interface from the main camera
// and swapping. Beside each size, in the same run and window, the floor: a bare instanced draw of
// the same number of triangles (FloorProbe). Printed: p50, p99 and max in milliseconds, the floor's
// p50 and p99, vs_floor = p99 / floor p99, the goal, the interface's mean share in milliseconds,
// triangles, draw calls and the shares of logic, drawing and swapping; cpu_ms, the CPU time of all
// the process's threads (the driver's too) per frame, which other processes on a shared machine
// hardly change; settle_max_ms, the slowest frame of the warm-up while the interface settles.
// GREENPLOT_NO_MALLOPT=1 leaves the allocator untuned, to measure what tuning it gives;
// GREENPLOT_PIXEL_FOG=1 has every face take its fog per pixel, and mesa_glthread=false keeps the
// driver's work on the main thread, to measure what each gives;
// GREENPLOT_WORST_FRAMES=1 prints the slowest frames split into logic, interface, world and swap,
// and the CPU per frame of each thread (ours and the driver's);
// GREENPLOT_FRAME_SHOTS=FOLDER writes each size's last frame there as a PNG (farm.png, 1000.png ...).
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/app/app_frame_bench
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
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
constexpr int kSettleFrames = 240;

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
    double cpuMs = 0.0;  // all the process's threads (the driver's too), per frame
    double settleMaxMs = 0.0;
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

// CPU time of every thread of the process: on a shared machine it tells the work apart from the
// waiting for cores that other processes hold.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of each thread of the process by name (the driver's threads apart from ours).
std::map<std::string, double> ThreadCpuSeconds() {
    std::map<std::string, double> out;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string field;
        double user = 0, system = 0;
        for (int i = 3; i <= 15 && rest >> field; ++i) {
            if (i == 14) user = std::stod(field);
            if (i == 15) system = std::stod(field);
        }
        out[line.substr(open + 1, close - open - 1)] += (user + system) / tick;
    }
    return out;
}

// The slowest frames and how they split, to see what a slow frame does that a usual one does not.
void PrintWorst(std::vector<std::array<double, 6>> split, const std::string& name) {
    std::sort(split.begin(), split.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
    std::fprintf(stderr, "%s worst frames (ms): total logic ui world swap, frame\n", name.c_str());
    for (size_t i = 0; i < std::min<size_t>(split.size(), 30); ++i)
        std::fprintf(stderr, "  %6.2f %6.2f %6.2f %6.2f %6.2f  #%.0f\n", split[i][0], split[i][1],
                     split[i][2], split[i][3], split[i][4], split[i][5]);
    std::fprintf(stderr, "  median");
    for (size_t column = 0; column < 5; ++column) {
        std::vector<double> values;
        for (const auto& frame : split) values.push_back(frame[column]);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        std::fprintf(stderr, " %6.2f", values[values.size() / 2]);
    }
    std::fprintf(stderr, "\n");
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
        // As the window draws: the frame worked out on the CPU (the interface's lists, then the
        // world's), the frame before shown (the driver drew it meanwhile), then this one handed
        // over: the interface's layer brought up to date, the world, the interface laid over it.
        double uiPrepareSeconds = 0.0;
        auto prepareFrame = [&] {
            const auto u0 = now();
            ui.BuildFrame(&scene, {kWidth, kHeight}, {1.f, 1.f}, 1.0 / 60.0, {});
            uiPrepareSeconds = static_cast<double>(now() - u0) / frequency;
            renderer->Prepare(scene, eng::Camera::main, {kWidth, kHeight});
        };
        auto submitFrame = [&] {
            const auto u0 = now();
            ui.PrepareGl();
            const auto u1 = now();
            eng::FrameStats drawn = renderer->Submit();
            const auto u2 = now();
            ui.RenderGl();
            return std::pair{drawn,
                             uiPrepareSeconds + static_cast<double>((u1 - u0) + (now() - u2)) / frequency};
        };
        auto drawFrame = [&] {
            prepareFrame();
            return submitFrame();
        };
        // Warm-up: the first uploads, glyphs and shader variants, and the interface settling after
        // the first start's pages closed (some 2.5 s of cards moving back and layers redrawn), which
        // is told apart as settle_max_ms: the frames measured are those of the farm as it is kept.
        bool handedOver = false;
        auto lastShown = now();
        for (int i = 0; i < kSettleFrames; ++i) {
            walk();
            scene.Step(1.0 / 60.0);
            prepareFrame();
            if (handedOver) SDL_GL_SwapWindow(w.window);
            const auto shown = now();
            if (i >= 30)
                run.settleMaxMs = std::max(run.settleMaxMs, (shown - lastShown) * 1000.0 / frequency);
            lastShown = shown;
            submitFrame();
            handedOver = true;
        }
        eng::FrameTimes times(kFrames);
        double uiSeconds = 0.0;
        const double cpu0 = ProcessCpuSeconds();
        const auto threads0 = ThreadCpuSeconds();
        std::vector<std::array<double, 6>> split;  // total, logic, ui, world, swap (ms), frame
        // Each pass as the window's: the step and the CPU half of this frame while the driver
        // draws the last one, its swap, then this frame handed over. A frame's time is the pass's.
        for (auto _ : state) {
            walk();
            const auto t0 = now();
            scene.Step(1.0 / 60.0);
            const auto t1 = now();
            prepareFrame();
            const auto prepared = now();
            SDL_GL_SwapWindow(w.window);
            const auto shown = now();
            const auto [drawn, uiTime] = submitFrame();
            const auto t3 = now();
            const eng::FrameTime t{(t1 - t0) / frequency,
                                   static_cast<double>((prepared - t1) + (t3 - shown)) / frequency,
                                   (shown - prepared) / frequency};
            times.Add(t, drawn);
            split.push_back({t.total() * 1e3, t.logic * 1e3, uiTime * 1e3, (t.draw - uiTime) * 1e3,
                             t.swap * 1e3, static_cast<double>(split.size())});
            uiSeconds += uiTime;
            run.uiChangedTiles += ui.layerStats().changed;
            run.drawn = drawn;
            state.SetIterationTime(t.total());
        }
        // The last frame as a picture, to look at what was measured.
        SDL_GL_SwapWindow(w.window);  // the last frame handed over
        if (const char* folder = std::getenv("GREENPLOT_FRAME_SHOTS")) {
            drawFrame();
            std::string shotError;
            const std::string name =
                std::string(field == Field::Farm ? "farm" : std::to_string(plants)) + ".png";
            if (!app::Screenshot::Save(std::filesystem::path(folder) / name, kWidth, kHeight, shotError))
                state.SkipWithError(shotError.c_str());
            SDL_GL_SwapWindow(w.window);
        }
        run.cpuMs = (ProcessCpuSeconds() - cpu0) * 1000.0 / kFrames;
        run.summary = times.Summarize();
        if (std::getenv("GREENPLOT_WORST_FRAMES")) {
            PrintWorst(split, field == Field::Farm ? "farm" : std::to_string(plants));
            std::fprintf(stderr, "  CPU per frame by thread (ms):");
            for (const auto& [name, seconds] : ThreadCpuSeconds()) {
                const auto before = threads0.find(name);
                const double spent = seconds - (before == threads0.end() ? 0.0 : before->second);
                std::fprintf(stderr, " %s %.2f", name.c_str(), spent * 1000.0 / kFrames);
            }
            std::fprintf(stderr, "\n");
        }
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
    state.counters["cpu_ms"] = run.cpuMs;
    state.counters["settle_max_ms"] = run.settleMaxMs;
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
