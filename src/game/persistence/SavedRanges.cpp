/*
 * Pulls saved numbers back into range and reports each change as a line of text. Saves::LoadSaves
 * runs it on the document before building the live plant list, so the plants are made from bounded
 * values.
 */
#include "game/persistence/SavedRanges.h"

#include <algorithm>

#include <fmt/format.h>

namespace game::save {

namespace {

// Both limits are themselves allowed. The message is built before the assignment because it needs
// the old number.
template <class T>
void Bound(T& value, T low, T high, const std::string& path, T replacement, std::vector<std::string>& out) {
    if (value >= low && value <= high) return;
    out.push_back(fmt::format("{} was {}, now {}", path, value, replacement));
    value = replacement;
}

template <class Record>
void BoundGrowth(Record& r, const std::string& path, std::vector<std::string>& out) {
    // A stamp out of range is dropped: the record is stamped afresh when its plant is shown.
    Bound<int64_t>(r.plantedTime, 0, kMaxStampMs, path + ".plantedTime", 0, out);
    // Growth times move to the nearest bound instead of always to zero: 2e9 becomes 1e9, -5
    // becomes 0.
    Bound(r.totalGrowthTime, 0.f, kMaxGrowthSeconds, path + ".totalGrowthTime",
          std::clamp(r.totalGrowthTime, 0.f, kMaxGrowthSeconds), out);
    Bound(r.progress, 0.f, 1.f, path + ".progress", std::clamp(r.progress, 0.f, 1.f), out);
}

}  // namespace

std::vector<std::string> ClampSavedNumbers(SavesYG& doc) {
    std::vector<std::string> out;
    PlayerData& player = doc.playerData;
    Bound<int64_t>(player.lastRewardTime, 0, kMaxStampMs, "playerData.lastRewardTime", 0, out);
    // The range is symmetric, so a negative factor stays negative: -2,000,000 becomes -1,000,000.
    Bound(player.purchased.multiplySell, -kMaxSaleFactor, kMaxSaleFactor, "playerData.purchased.multiplySell",
          std::clamp(player.purchased.multiplySell, -kMaxSaleFactor, kMaxSaleFactor), out);
    auto& plants = doc.farmData.plantedVegetables;
    for (size_t i = 0; i < plants.size(); ++i) {
        const std::string path = fmt::format("farmData.plantedVegetables[{}]", i);
        BoundGrowth(plants[i], path, out);
        for (size_t k = 0; k < plants[i].fetusData.size(); ++k)
            BoundGrowth(plants[i].fetusData[k], fmt::format("{}.fetusData[{}]", path, k), out);
    }
    return out;
}

}  // namespace game::save
