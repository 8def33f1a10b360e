/*
 * Two passes over a document that correct numbers in place and report each change.
 * ClampSavedNumbers is the full check after a load, run before the live plants are built so that
 * they start from bounded values. ClampStampsForWriting is the light one before each write and
 * looks at negative clock stamps only. Both change values through Bound, so an empty result means
 * the document was left as it was.
 */
#include "game/persistence/SavedRanges.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace game::save {

namespace {

// Both limits are allowed values. The replacement is passed separately because it is not always
// the nearest limit: a bad stamp becomes 0, even when it was too large.
template <class T>
void Bound(T& value, T low, T high, const std::string& path, T replacement, std::vector<std::string>& out) {
    if (value >= low && value <= high) return;
    out.push_back(fmt::format("{} was {}, now {}", path, value, replacement));
    value = replacement;
}

// Moves a value to the nearest limit: a volume of 1.5 becomes 1 and is reported as
// "settings.volume was 1.5, now 1".
template <class T>
void Within(T& value, T low, T high, const std::string& path, std::vector<std::string>& out) {
    Bound(value, low, high, path, std::clamp(value, low, high), out);
}

// The upper limit is the type's largest finite value, so an integer can fail only by being
// negative. An infinite or NaN float fails as well and becomes 0.
template <class T>
void AtLeastZero(T& value, const std::string& path, std::vector<std::string>& out) {
    Bound(value, T{0}, std::numeric_limits<T>::max(), path, T{0}, out);
}

// Amounts of a list of owned items: a negative count would let a stack be spent below nothing.
template <class List>
void BoundAmounts(List& items, const std::string& path, std::vector<std::string>& out) {
    for (size_t i = 0; i < items.size(); ++i) {
        // Null entries are skipped but still counted, so the index in the path is the position in
        // the saved list.
        if (items[i]) AtLeastZero(items[i]->amount, fmt::format("{}[{}].amount", path, i), out);
    }
}

template <class Record>
void BoundGrowth(Record& r, const std::string& path, std::vector<std::string>& out) {
    // A stamp out of range is dropped: the record is stamped afresh when its plant is shown.
    Bound<int64_t>(r.plantedTime, 0, kMaxStampMs, path + ".plantedTime", 0, out);
    // Unlike the stamp, these two move to the nearest limit: a growth time of 2e9 becomes 1e9, and
    // a progress of 1.2 becomes 1, fully grown rather than started over.
    Bound(r.totalGrowthTime, 0.f, kMaxGrowthSeconds, path + ".totalGrowthTime",
          std::clamp(r.totalGrowthTime, 0.f, kMaxGrowthSeconds), out);
    Bound(r.progress, 0.f, 1.f, path + ".progress", std::clamp(r.progress, 0.f, 1.f), out);
}

}  // namespace

std::vector<std::string> ClampSavedNumbers(SavesYG& doc) {
    std::vector<std::string> out;
    PlayerData& player = doc.playerData;
    AtLeastZero(player.coins, "playerData.coins", out);
    AtLeastZero(player.playTime, "playerData.playTime", out);
    AtLeastZero(player.trainingState, "playerData.trainingState", out);
    Bound<int64_t>(player.lastRewardTime, 0, kMaxStampMs, "playerData.lastRewardTime", 0, out);
    Purchased& bought = player.purchased;
    // Limited on both sides, so a negative factor within the limit is kept, unlike the counts and
    // timers around it.
    Within(bought.multiplySell, -kMaxSaleFactor, kMaxSaleFactor, "playerData.purchased.multiplySell", out);
    AtLeastZero(bought.defaultShopTimer, "playerData.purchased.defaultShopTimer", out);
    AtLeastZero(bought.gadgetsShopTimer, "playerData.purchased.gadgetsShopTimer", out);
    for (size_t i = 0; i < bought.amountsSeed.size(); ++i)
        AtLeastZero(bought.amountsSeed[i], fmt::format("playerData.purchased.amountsSeed[{}]", i), out);
    for (size_t i = 0; i < bought.amountsGadgets.size(); ++i)
        AtLeastZero(bought.amountsGadgets[i], fmt::format("playerData.purchased.amountsGadgets[{}]", i), out);
    Within(bought.bonusGoldenChance, 0.f, 100.f, "playerData.purchased.bonusGoldenChance", out);
    Within(bought.bounsRainbowChance, 0.f, 100.f, "playerData.purchased.bounsRainbowChance", out);
    // The sensitivity's range is the slider's, authored with the settings page: checked there.
    Within(doc.settings.volume, 0.f, 1.f, "settings.volume", out);
    Within(doc.settings.musicVolume, 0.f, 1.f, "settings.musicVolume", out);
    BoundAmounts(doc.inventory.defaultItem, "inventory.defaultItem", out);
    BoundAmounts(doc.inventory.harvestedVegetables, "inventory.harvestedVegetables", out);
    BoundAmounts(doc.inventory.seeds, "inventory.seeds", out);
    auto& sprinklers = doc.farmData.sprinklersData;
    for (size_t i = 0; i < sprinklers.size(); ++i) {
        if (sprinklers[i])
            AtLeastZero(sprinklers[i]->lifeTime, fmt::format("farmData.sprinklersData[{}].lifeTime", i), out);
    }
    auto& plants = doc.farmData.plantedVegetables;
    for (size_t i = 0; i < plants.size(); ++i) {
        // Fruits extend their plant's path, as in
        // farmData.plantedVegetables[3].fetusData[0].progress, so a log line leads to the exact
        // record.
        const std::string path = fmt::format("farmData.plantedVegetables[{}]", i);
        BoundGrowth(plants[i], path, out);
        for (size_t k = 0; k < plants[i].fetusData.size(); ++k)
            BoundGrowth(plants[i].fetusData[k], fmt::format("{}.fetusData[{}]", path, k), out);
    }
    return out;
}

std::vector<std::string> ClampStampsForWriting(SavesYG& doc) {
    std::vector<std::string> out;
    const auto stamp = [&](int64_t& value, const std::string& path) {
        // Only negative stamps are touched: -5 becomes 0, while one above kMaxStampMs passes
        // through here and is caught at the next load.
        if (value < 0) Bound<int64_t>(value, 0, kMaxStampMs, path, 0, out);
    };
    stamp(doc.playerData.lastRewardTime, "playerData.lastRewardTime");
    auto& plants = doc.farmData.plantedVegetables;
    for (size_t i = 0; i < plants.size(); ++i) {
        // The sign is tested before the call, though the lambda tests it again, because the path
        // would otherwise be formatted for every plant and fruit at every save.
        if (plants[i].plantedTime < 0)
            stamp(plants[i].plantedTime, fmt::format("farmData.plantedVegetables[{}].plantedTime", i));
        for (size_t k = 0; k < plants[i].fetusData.size(); ++k) {
            int64_t& t = plants[i].fetusData[k].plantedTime;
            if (t < 0)
                stamp(t, fmt::format("farmData.plantedVegetables[{}].fetusData[{}].plantedTime", i, k));
        }
    }
    return out;
}

}  // namespace game::save
