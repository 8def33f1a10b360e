/*
 * Deep-copies vegetables in both directions through one shared field-by-field template, so the
 * saved and live forms carry the same growth fields. The list functions call the single-record
 * ones, which copy the root's growth fields and then put each fruit's into a newly made object.
 * Fruit go one level deep: a fruit's own fruit list is not carried over.
 */
#include "game/persistence/VegetableDataMapper.h"

namespace game {

namespace {
// Growth fields are the same on every level; only the live record has a fruit list.
template <class From, class To>
void CopyGrowth(const From& from, To& to) {
    // A growth field added to both records must be added here too, or it silently keeps its
    // default after a save or a load.
    to.itemId = from.itemId;
    to.amount = from.amount;
    to.isNull = from.isNull;
    to.progress = from.progress;
    to.totalGrowthTime = from.totalGrowthTime;
    to.plantedTime = from.plantedTime;
    to.position = from.position;
    to.rotation = from.rotation;
    to.weight = from.weight;
    to.isBig = from.isBig;
    to.isGold = from.isGold;
    to.isRainbow = from.isRainbow;
}
}  // namespace

save::VegetableRootData VegetableDataMapper::MapToVegetableSeedData(const VegetableData& vegetableData) {
    save::VegetableRootData root;
    CopyGrowth(vegetableData, root);
    root.fetusData.reserve(vegetableData.fetusData.size());
    for (const auto& fruit : vegetableData.fetusData) {
        // Null fruit are dropped, so positions can shift: {A, null, B} is saved as {A, B}.
        if (!fruit) continue;
        save::VegetableFetusData saved;
        CopyGrowth(*fruit, saved);
        root.fetusData.push_back(saved);
    }
    return root;
}

VegetableDataPtr VegetableDataMapper::MapToVegetableData(const save::VegetableRootData& rootData) {
    auto live = std::make_shared<VegetableData>();
    CopyGrowth(rootData, *live);
    live->fetusData.reserve(rootData.fetusData.size());
    for (const auto& saved : rootData.fetusData) {
        auto fruit = std::make_shared<VegetableData>();
        CopyGrowth(saved, *fruit);
        live->fetusData.push_back(fruit);
    }
    return live;
}

std::vector<save::VegetableRootData> VegetableDataMapper::MapToSeedDataList(
    const std::vector<VegetableDataPtr>& list) {
    std::vector<save::VegetableRootData> out;
    out.reserve(list.size());
    for (const auto& d : list) {
        // Null entries are skipped here as well, so the result can be shorter than the input.
        if (d) out.push_back(MapToVegetableSeedData(*d));
    }
    return out;
}

std::vector<VegetableDataPtr> VegetableDataMapper::MapToVegetableDataList(
    const std::vector<save::VegetableRootData>& list) {
    std::vector<VegetableDataPtr> out;
    out.reserve(list.size());
    for (const auto& d : list) out.push_back(MapToVegetableData(d));
    return out;
}

}  // namespace game
