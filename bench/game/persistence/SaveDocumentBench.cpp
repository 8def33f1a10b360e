// Speed of the save document at 0, 100, 1,000 and 10,000 planted vegetables (3 fruits each, about
// thirty inventory entries). Each figure is paired with its baseline in the same run:
// - writing: eng::serial::ToJson of the document at least 5x faster than nlohmann's dump() of the same
//   value built beforehand (counter x_vs_dump, goal_x); CurrentDocumentText (restamp + mapping of the
//   planted list + ToJson) is shown against the same baseline;
// - SaveProgress with the SQLite commit on a real file: a 1,000-plant save within one 60 fps frame
//   (counter frames = share of a 16.7 ms frame, goal_ms; text_ms = the part spent building the text);
// - loading: LoadSaves (store read, parse, live planted list rebuilt) against nlohmann::json::parse of
//   the same text (counter x_vs_parse; above 1 is faster than the baseline).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "SaveFarm.h"
#include "engine/serial/Json.h"

namespace {

constexpr double kWriteGoalTimes = 5.0;
constexpr double kFrameMs = 1000.0 / 60.0;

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

void BM_SaveProgress(benchmark::State& state) {
    bench::SaveFarm farm(Plants(state));
    if (!Ready(state, farm)) return;
    game::Saves& saves = farm.saves();
    const auto start = Clock::now();
    for (auto _ : state) {
        if (!saves.SaveProgress()) {
            state.SkipWithError("SaveProgress failed");
            break;
        }
    }
    const double ms = NsSince(start) / 1e6 / static_cast<double>(state.iterations());
    // How much of it is building the text; the rest is the store's transaction and its sync.
    const double textMs = NsPerCall(std::min<int64_t>(static_cast<int64_t>(state.iterations()), 10),
                                    [&] {
                                        std::string text = saves.CurrentDocumentText();
                                        benchmark::DoNotOptimize(text.data());
                                    }) /
                          1e6;
    state.counters["text_ms"] = textMs;
    state.counters["frames"] = ms / kFrameMs;
    state.counters["goal_ms"] = kFrameMs;
    state.counters["KiB"] =
        static_cast<double>(farm.store().GetString(game::Saves::PlayerDataKey)->size()) / 1024.0;
}

// The document as the store holds it after one save of the farm.
std::string StoredDocument(bench::SaveFarm& farm) {
    farm.saves().SaveProgress();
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
BENCHMARK(BM_LoadSaves)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParse)->Apply(Sizes)->Unit(benchmark::kMillisecond);
