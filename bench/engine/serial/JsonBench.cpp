// Save-document speed of the records serialiser against nlohmann/json on the same data.
// Goals: writing (ToJson) at least 5x faster than nlohmann's dump() of an equivalent, already built
// value; reading straight into the records (FromJson) no slower than nlohmann::json::parse of the
// same text, which only builds a tree and fills no record.
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/serial/Json.h"

namespace {

// The default amount of 1 reaches the output unchanged, since MakeFarm sets itemId and isNull but
// leaves amount alone.
struct Item {
    int32_t itemId = 0;
    int32_t amount = 1;
    bool isNull = true;
};
// Boost.Describe sees just the members listed here, so a new field must be added to this list, and
// by hand to ToNlohmann as well, or the two writers stop working on equivalent data.
BOOST_DESCRIBE_STRUCT(Item, (), (itemId, amount, isNull))

struct Fruit : Item {
    float progress = 0;
    float weight = 0;
    int64_t plantedTime = 0;
    bool isGold = false;
};
// Naming Item as the base lets the inherited members be found through Item's own description, so
// they are not repeated here.
BOOST_DESCRIBE_STRUCT(Fruit, (Item), (progress, weight, plantedTime, isGold))

struct Plant : Item {
    std::vector<Fruit> fetusData;
    float progress = 0;
    float totalGrowthTime = 0;
    int64_t plantedTime = 0;
    glm::vec3 position{0.f};
    float weight = 0;
    bool isBig = false;
    bool isGold = false;
    bool isRainbow = false;
};
BOOST_DESCRIBE_STRUCT(Plant, (Item),
                      (fetusData, progress, totalGrowthTime, plantedTime, position, weight, isBig, isGold,
                       isRainbow))

struct Farm {
    std::vector<Plant> plantedVegetables;
};
BOOST_DESCRIBE_STRUCT(Farm, (), (plantedVegetables))

Farm MakeFarm(int n) {
    // The fixed seed gives every benchmark of the same size the same farm. Each value is the next
    // draw from one generator, so adding or moving a draw changes all the values after it.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::uniform_int_distribution<int> id(0, 30);
    // Generic because Plant and Fruit each declare progress, weight, plantedTime and isGold
    // themselves; Item has none of them to share.
    auto fill = [&](auto& r) {
        r.itemId = id(rng);
        r.isNull = false;
        r.progress = unit(rng);
        r.weight = unit(rng) * 3;
        // The base exceeds 32 bits, so the sum is done in int64_t. Only the offset, up to about
        // 1e9, goes through float.
        r.plantedTime = 1718000000000 + static_cast<int64_t>(unit(rng) * 1e9f);
        r.isGold = unit(rng) < 0.1f;
    };
    Farm farm;
    for (int i = 0; i < n; ++i) {
        Plant p;
        fill(p);
        p.totalGrowthTime = 60 + unit(rng) * 600;
        // Maps a draw from 0..1 to -20..20: 0.25 gives 0.25 * 40 - 20 = -10. The braced list is
        // evaluated left to right, so x takes its draw before z.
        p.position = {unit(rng) * 40 - 20, 0.f, unit(rng) * 40 - 20};
        p.isBig = unit(rng) < 0.2f;
        // Three fruits per plant make 4 records each: a farm of 10,000 plants holds 40,000
        // records.
        for (int f = 0; f < 3; ++f) {
            Fruit fruit;
            fill(fruit);
            p.fetusData.push_back(fruit);
        }
        farm.plantedVegetables.push_back(p);
    }
    return farm;
}

// Expects a null or object value: the first string key turns a null j into an object.
template <class R>
void PutItem(nlohmann::json& j, const R& r) {
    j["itemId"] = r.itemId;
    j["amount"] = r.amount;
    j["isNull"] = r.isNull;
}

// Copies the farm into a tree by hand, with the records' member names as keys. Starting from
// array() keeps an empty list as [] where a default value would be null. nlohmann stores floats as
// doubles and sorts object keys, so its text need not match ToJson's byte for byte.
nlohmann::json ToNlohmann(const Farm& farm) {
    nlohmann::json plants = nlohmann::json::array();
    for (const Plant& p : farm.plantedVegetables) {
        nlohmann::json jp;
        PutItem(jp, p);
        nlohmann::json fruits = nlohmann::json::array();
        for (const Fruit& f : p.fetusData) {
            nlohmann::json jf;
            PutItem(jf, f);
            jf["progress"] = f.progress;
            jf["weight"] = f.weight;
            jf["plantedTime"] = f.plantedTime;
            jf["isGold"] = f.isGold;
            // Moving hands over the finished subtree; a copy would duplicate every node in it.
            fruits.push_back(std::move(jf));
        }
        jp["fetusData"] = std::move(fruits);
        jp["progress"] = p.progress;
        jp["totalGrowthTime"] = p.totalGrowthTime;
        jp["plantedTime"] = p.plantedTime;
        jp["position"] = {{"x", p.position.x}, {"y", p.position.y}, {"z", p.position.z}};
        jp["weight"] = p.weight;
        jp["isBig"] = p.isBig;
        jp["isGold"] = p.isGold;
        jp["isRainbow"] = p.isRainbow;
        plants.push_back(std::move(jp));
    }
    return nlohmann::json{{"plantedVegetables", std::move(plants)}};
}

// The farm is built before the loop, so the time covers ToJson plus allocating and freeing its
// string.
void BM_WriteOurs(benchmark::State& state) {
    const Farm farm = MakeFarm(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = eng::serial::ToJson(farm);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // Every pass writes the same farm, so the last size times the iterations is the total.
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}

// The tree is built outside the loop, so its cost is not counted against dump().
void BM_WriteNlohmannDump(benchmark::State& state) {
    const nlohmann::json value = ToNlohmann(MakeFarm(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = value.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes * state.iterations()));
}

void BM_ReadOurs(benchmark::State& state) {
    const std::string text = eng::serial::ToJson(MakeFarm(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A new farm each pass means the vectors grow from empty every time; freeing them is timed
        // too.
        Farm farm;
        const eng::serial::ReadResult result = eng::serial::FromJson(text, farm);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(farm.plantedVegetables.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}

// Parses the same text as BM_ReadOurs, so both byte rates share one size. Destroying the tree
// falls inside the timing, as destroying the farm does there.
void BM_ReadNlohmannParse(benchmark::State& state) {
    const std::string text = eng::serial::ToJson(MakeFarm(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(text.size() * state.iterations()));
}

}  // namespace

// All four take the same sizes, so times can be compared directly within each pair.
BENCHMARK(BM_WriteOurs)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteNlohmannDump)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOurs)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadNlohmannParse)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
