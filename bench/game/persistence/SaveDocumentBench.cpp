// Speed of the save document at 0, 100, 1,000 and 10,000 planted vegetables (3 fruits each, about
// thirty inventory entries). Each figure is paired with its baseline in the same run:
// - writing: eng::serial::ToJson of the document at least 5x faster than nlohmann's dump() of the same
//   value built beforehand (counter x_vs_dump, goal_x); CurrentDocumentText (restamp + mapping of the
//   planted list + ToJson) is shown against the same baseline;
// - SaveProgress: the main thread's share of a save (the frame's requests, then the snapshot taken
//   at its end; text and commit run on the store writer's thread) against committing on the main
//   thread; BM_SaveRun: the worst frame of a long run of saving frames, beside the worst of the way
//   saves were taken before (the planted list mapped into the document, then the document copied);
// - loading: LoadSaves (store read, parse, live planted list rebuilt) against nlohmann::json::parse of
//   the same text (counter x_vs_parse; above 1 is faster than the baseline).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "SaveFarm.h"
#include "engine/serial/Json.h"
#include "game/persistence/VegetableDataMapper.h"

namespace {

constexpr double kWriteGoalTimes = 5.0;

using Clock = std::chrono::steady_clock;

double NsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Nanoseconds per call of `f` over `calls` calls.
template <class F>
double NsPerCall(int64_t calls, F&& f) {
    const auto start = Clock::now();
    for (int64_t i = 0; i < calls; ++i) f();
    return NsSince(start) / static_cast<double>(calls);
}

// The nlohmann value of the document as it stands: built from our text, so it has the same keys and
// the same (shortest) numbers; a float widened to double would print 17 digits and slow the baseline.
nlohmann::json BaselineValue(game::Saves& saves) {
    saves.CurrentDocumentText();  // maps the planted list into the document
    return nlohmann::json::parse(eng::serial::ToJson(saves.Save));
}

int Plants(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

bool Ready(benchmark::State& state, const bench::SaveFarm& farm) {
    if (!farm.ready()) state.SkipWithError("the temporary store could not be opened");
    return farm.ready();
}

void SetWriteCounters(benchmark::State& state, double oursNs, const nlohmann::json& baseline, size_t bytes) {
    const double dumpNs = NsPerCall(static_cast<int64_t>(state.iterations()), [&] {
        std::string text = baseline.dump();
        benchmark::DoNotOptimize(text.data());
    });
    state.counters["x_vs_dump"] = dumpNs / oursNs;
    state.counters["goal_x"] = kWriteGoalTimes;
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * static_cast<int64_t>(state.iterations()));
}

void BM_CurrentDocumentText(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    const nlohmann::json baseline = BaselineValue(saves);
    size_t bytes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        std::string text = saves.CurrentDocumentText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetWriteCounters(state, NsSince(start) / static_cast<double>(state.iterations()), baseline, bytes);
}

void BM_ToJson(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    const nlohmann::json baseline = BaselineValue(saves);
    size_t bytes = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        std::string text = eng::serial::ToJson(saves.Save);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetWriteCounters(state, NsSince(start) / static_cast<double>(state.iterations()), baseline, bytes);
}

void BM_NlohmannDump(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    const nlohmann::json baseline = BaselineValue(farm.saves());
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = baseline.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * static_cast<int64_t>(state.iterations()));
}

// The main thread's share of a save: SaveProgress builds the text and hands it to the store
// writer, which commits it (with its disk sync and checkpoints) on its own thread. Paired in the
// same run with the path that committed on the main thread: the same text built, then the commit
// on a store file of its own (counter commit_on_main_ms; x_vs_commit_on_main above 1 is faster).
// Goals: 2 ms for a 1,000-plant save, 4 ms for 10,000 (goal_ms).
void BM_SaveProgress(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    double worstMs = 0;
    double totalNs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool ok = saves.SaveProgress();
        saves.FlushSaves();  // the end of the frame
        const double ns = NsSince(start);
        if (!ok) {
            state.SkipWithError("SaveProgress failed");
            break;
        }
        totalNs += ns;
        worstMs = std::max(worstMs, ns / 1e6);
        // Paced like play (a save every few frames at most), so each save is measured against a
        // writer that is busy with the one before, as it would be.
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state.ResumeTiming();
    }
    if (!saves.WaitForSaves()) state.SkipWithError("a save failed on the writer thread");
    const double ms = totalNs / 1e6 / static_cast<double>(state.iterations());

    eng::SettingsStore mainStore;
    const auto mainFile = std::filesystem::temp_directory_path() /
                          ("greenplot-savebench-main-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(mainFile);
    mainStore.Open(mainFile);
    const int64_t baselineCalls = std::min<int64_t>(static_cast<int64_t>(state.iterations()), 20);
    const double mainMs = NsPerCall(baselineCalls,
                                    [&] {
                                        std::string text = saves.CurrentDocumentText();
                                        mainStore.SetString(game::Saves::PlayerDataKey, text);
                                    }) /
                          1e6;
    mainStore.Close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(mainFile.string() + suffix);

    state.counters["main_ms"] = ms;
    state.counters["worst_ms"] = worstMs;
    state.counters["commit_on_main_ms"] = mainMs;
    state.counters["x_vs_commit_on_main"] = mainMs / ms;
    state.counters["goal_ms"] = Plants(state) >= 10000 ? 4.0 : 2.0;
    state.counters["KiB"] =
        static_cast<double>(farm.store().GetString(game::Saves::PlayerDataKey)->size()) / 1024.0;
}

// The main thread's share of a save as it was taken before: the live planted list mapped into the
// document, then the whole document copied for the writer (its release happened on the writer's
// thread, so it is not timed).
double PreviousWaySaveMs(game::Saves& saves) {
    const auto start = Clock::now();
    saves.Save.farmData.plantedVegetables =
        game::VegetableDataMapper::MapToSeedDataList(saves.plantedVegetables);
    auto copy = std::make_shared<game::SavesYG>(saves.Save);
    benchmark::DoNotOptimize(copy.get());
    const double ms = NsSince(start) / 1e6;
    copy.reset();
    return ms;
}

// A long run of saving frames, the writer committing and checkpointing all the while. Each frame
// asks three times (a fruit, the play time, the farm's period) and saves once at its end; the
// frame's save work is timed whole. No frame may hold the main thread longer than 2 ms (counter
// worst_ms against goal_ms; p99_ms beside it); before_worst_ms is the worst of the previous way, in
// the same run, for one save alone.
void BM_SaveRun(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    const int frames = Plants(state) >= 10000 ? 1000 : 10000;
    std::vector<double> ms, before;
    ms.reserve(static_cast<size_t>(frames));
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            for (int ask = 0; ask < 3; ++ask) saves.SaveProgress();
            saves.FlushSaves();
            ms.push_back(NsSince(start) / 1e6);
            // A frame's worth of other work between saves, so the writer keeps up its commits.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            if (i % 10 == 0) before.push_back(PreviousWaySaveMs(saves));
        }
        if (!saves.WaitForSaves()) state.SkipWithError("a save failed on the writer thread");
    }
    std::sort(ms.begin(), ms.end());
    std::sort(before.begin(), before.end());
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["worst_ms"] = ms.back();
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["before_worst_ms"] = before.back();
    state.counters["before_p99_ms"] = before[before.size() * 99 / 100];
    state.counters["goal_ms"] = Plants(state) >= 10000 ? 4.0 : 2.0;
    std::error_code ec;
    state.counters["log_KiB"] =
        static_cast<double>(std::filesystem::file_size(farm.store().path().string() + "-wal", ec)) / 1024.0;
}

// The document as the store holds it after one save of the farm.
std::string StoredDocument(bench::SaveFarm& farm) {
    farm.saves().SaveProgress();
    farm.saves().WaitForSaves();
    return farm.store().GetString(game::Saves::PlayerDataKey).value_or("");
}

void BM_LoadSaves(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    const std::string text = StoredDocument(farm);
    const auto start = Clock::now();
    for (auto _ : state) {
        saves.LoadSaves();
        benchmark::DoNotOptimize(saves.plantedVegetables.data());
    }
    const double oursNs = NsSince(start) / static_cast<double>(state.iterations());
    if (saves.plantedVegetables.size() != static_cast<size_t>(Plants(state)) ||
        !saves.loadProblem().empty()) {
        state.SkipWithError("the document did not load back whole");
        return;
    }
    const double parseNs = NsPerCall(static_cast<int64_t>(state.iterations()), [&] {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&value);
    });
    state.counters["x_vs_parse"] = parseNs / oursNs;
    state.counters["KiB"] = static_cast<double>(text.size()) / 1024.0;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * static_cast<int64_t>(state.iterations()));
}

void BM_NlohmannParse(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    const std::string text = StoredDocument(farm);
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * static_cast<int64_t>(state.iterations()));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(100)->Arg(1000)->Arg(10000);
}

}  // namespace

BENCHMARK(BM_CurrentDocumentText)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToJson)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NlohmannDump)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveProgress)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveRun)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadSaves)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParse)->Apply(Sizes)->Unit(benchmark::kMillisecond);
