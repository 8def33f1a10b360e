// The real start of the program, from its launch to its first frame, with a new store and with a
// store of 5,000 saved tomato bushes bearing three fruits each (15,000 fruits), headless and in a
// window (under xvfb-run when there is no display). The figure is the program's own
// "start-up: first frame N ms after launch (M ms busy on the main thread)" line; each start is run a
// few times and the median kept.
// Goal: the big farm starts within 2x of the new store (`vs_new_store`), in both modes.
//   build/release/bench/game/boot/game_startup_bench
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/core/Session.h"
#include "game/persistence/Saves.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTomatoBush = 4, kTomato = 6;
constexpr int kRuns = 3;

// The stores and the script, under the temporary folder for the run (GREENPLOT_KEEP_BENCH_STORES
// keeps them, to play the farm afterwards).
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("greenplot-startbench-" + std::to_string(::getpid()));
    BenchFolder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!std::getenv("GREENPLOT_KEEP_BENCH_STORES")) fs::remove_all(path, ignored);
    }
};

fs::path BenchDir() {
    static const BenchFolder folder;
    return folder.path;
}

// A store holding `plants` grown tomato bushes spread over the eight plots, each with three
// growing fruits, written by the game's own save code.
fs::path FarmStore(int plants) {
    const fs::path path = BenchDir() / ("farm-" + std::to_string(plants) + ".db");
    if (fs::exists(path)) return path;
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    eng::SettingsStore store;
    if (!store.Open(path)) return {};
    {
        eng::Scene scene;
        game::Session::Of(scene).store = &store;
        game::Saves* saves = nullptr;
        scene.Load([&] { saves = scene.CreateObject("Saves")->AddComponent<game::Saves>(); });
        auto& player = saves->Save.playerData;
        player.trainingState = 9;  // well into the game: no tutorial
        saves->Save.farmData.gardens = {true, true, true, true, true, true, true, true};
        const int perPlot = (plants + 7) / 8;
        const int side = static_cast<int>(std::ceil(std::sqrt(double(perPlot))));
        const int64_t planted = 1718000000000;
        for (int i = 0; i < plants; ++i) {
            const int plot = i % 8, k = i / 8;
            auto plant = std::make_shared<game::VegetableData>();
            plant->itemId = kTomatoBush;
            plant->amount = 1;
            plant->isNull = false;
            plant->progress = 1.f;
            plant->totalGrowthTime = 300.f;
            plant->plantedTime = planted;
            plant->weight = 0.8f + 0.001f * float(i % 97);
            const float x = (plot % 4) * 7.f - 10.5f, z = plot < 4 ? 4.f : -4.f;
            plant->position = {x - 2.8f + 5.6f * float(k % side) / float(side), 0.05f,
                               z - 2.8f + 5.6f * float(k / side) / float(side)};
            for (int f = 0; f < 3; ++f) {
                auto fruit = std::make_shared<game::VegetableData>();
                fruit->itemId = kTomato;
                fruit->amount = 1;
                fruit->isNull = false;
                fruit->progress = 0.5f;
                fruit->totalGrowthTime = 1e6f;
                fruit->plantedTime = planted;
                fruit->weight = 0.3f;
                fruit->rotation = {0.f, float((i * 37 + f * 120) % 360), 0.f};
                plant->fetusData.push_back(fruit);
            }
            saves->plantedVegetables.push_back(plant);
        }
        saves->SaveProgress();
        saves->WaitForSaves();
    }
    store.Close();
    return path;
}

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

struct Start {
    double wallMs = 0, busyMs = 0;
};

// The first-frame milliseconds the program reports, or nothing when it did not start.
std::optional<Start> StartOnce(const fs::path& store, bool window) {
    const fs::path script = BenchDir() / "first-frame.txt";
    if (!fs::exists(script)) {
        std::FILE* f = std::fopen(script.c_str(), "w");
        if (!f) return std::nullopt;
        std::fputs("frames 1\nquit\n", f);
        std::fclose(f);
    }
    std::string command;
    if (window && !std::getenv("DISPLAY")) command = "xvfb-run -a -s '-screen 0 1280x720x24' ";
    command += Quoted(GREENPLOT_EXE);
    if (!window) command += " --headless";
    command +=
        " --seed 1 --store " + Quoted(store.string()) + " --script " + Quoted(script.string()) + " 2>&1";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return std::nullopt;
    std::optional<Start> start;
    std::array<char, 4096> line{};
    constexpr std::string_view kMark = "start-up: first frame ", kBusy = "ms after launch (";
    while (std::fgets(line.data(), line.size(), pipe.get())) {
        const std::string_view text(line.data());
        const size_t at = text.find(kMark), busy = text.find(kBusy);
        if (at == std::string_view::npos || busy == std::string_view::npos) continue;
        start = Start{std::atof(std::string(text.substr(at + kMark.size())).c_str()),
                      std::atof(std::string(text.substr(busy + kBusy.size())).c_str())};
    }
    return start;
}

void RemoveStore(const fs::path& store) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(store.string() + suffix);
}

// `fresh`: the store is removed before each start, so each is a first start.
std::optional<Start> MedianStart(const fs::path& store, bool window, bool fresh) {
    std::vector<double> wall, busy;
    for (int i = 0; i < kRuns; ++i) {
        if (fresh) RemoveStore(store);
        const auto start = StartOnce(store, window);
        if (!start) return std::nullopt;
        wall.push_back(start->wallMs);
        busy.push_back(start->busyMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(busy.begin(), busy.end());
    return Start{wall[wall.size() / 2], busy[busy.size() / 2]};
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    const int plants = static_cast<int>(state.range(1));
    const fs::path newStore = BenchDir() / (window ? "new-window.db" : "new-headless.db");
    const fs::path farm = FarmStore(plants);
    std::optional<Start> fresh, big;
    for (auto _ : state) {
        fresh = MedianStart(newStore, window, true);
        big = MedianStart(farm, window, false);
    }
    if (farm.empty() || !fresh || !big) {
        state.SkipWithError(window ? "the window did not start (no display, no xvfb-run?)"
                                   : "the program did not start");
        return;
    }
    state.counters["plants"] = plants;
    state.counters["ms_new_store"] = fresh->wallMs;
    state.counters["ms_saved_farm"] = big->wallMs;
    state.counters["vs_new_store"] = big->wallMs / fresh->wallMs;
    // The main thread's own time: what a quiet machine would show, when others share this one.
    state.counters["busy_ms_new_store"] = fresh->busyMs;
    state.counters["busy_ms_saved_farm"] = big->busyMs;
    state.counters["busy_vs_new_store"] = big->busyMs / fresh->busyMs;
    state.counters["goal_vs_new"] = 2;
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)
    ->ArgNames({"window", "plants"})
    ->Args({0, 5000})
    ->Args({1, 5000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
