/*
 * Copies plants and their fruits between live shared records and plain saved values, either as a
 * tree of roots or as one flat array with fruit counts. Null plants and fruits are dropped on the
 * way to the saved form, so positions there can differ from the live list. The restamping paths
 * also change the live records, each just before it is copied, so that both hold the same stamp.
 */
#include "game/persistence/VegetableDataMapper.h"

#include <algorithm>

#include "game/core/GrowthRules.h"

namespace game {

namespace {
// Every level holds the same item and growth parts; only the live record's fruits are shared records.
template <class From, class To>
void CopyGrowth(const From& from, To& to) {
    // Assigning through base references copies just these two parts and leaves the rest of `to`
    // alone, which is why each caller handles the fruit list itself.
    static_cast<ItemData&>(to) = from;
    static_cast<VegetableGrowth&>(to) = from;
}
}  // namespace

save::VegetableRootData VegetableDataMapper::MapToVegetableSeedData(const VegetableData& vegetableData) {
    save::VegetableRootData root;
    CopyGrowth(vegetableData, root);
    root.fetusData.reserve(vegetableData.fetusData.size());
    for (const auto& fruit : vegetableData.fetusData) {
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
        // Each fruit gets a record of its own, so later growth cannot reach the saved tree.
        auto fruit = std::make_shared<VegetableData>();
        CopyGrowth(saved, *fruit);
        live->fetusData.push_back(fruit);
    }
    return live;
}

std::vector<save::VegetableRootData> VegetableDataMapper::MapToSeedDataList(
    const std::vector<VegetableDataPtr>& list) {
    std::vector<save::VegetableRootData> out;
    MapToSeedDataList(list, out);
    return out;
}

void VegetableDataMapper::MapToSeedDataList(const std::vector<VegetableDataPtr>& list,
                                            std::vector<save::VegetableRootData>& out,
                                            std::optional<int64_t> restampAt) {
    const auto isRecord = [](const VegetableDataPtr& d) { return d != nullptr; };
    // Sizing by the non-null count keeps the `at` index below in range: {A, null, B} gives two
    // roots, A at 0 and B at 1. Resizing rather than clearing keeps the surviving roots, and with
    // them their fruit storage.
    out.resize(static_cast<size_t>(std::count_if(list.begin(), list.end(), isRecord)));
    size_t at = 0;
    for (const auto& d : list) {
        if (!d) continue;
        if (restampAt) RestampForWriting(*d, *restampAt);
        save::VegetableRootData& root = out[at++];
        CopyGrowth(*d, root);
        // The root may hold fruits from an earlier mapping; clear() drops them but keeps their
        // capacity.
        root.fetusData.clear();
        for (const auto& fruit : d->fetusData) {
            if (!fruit) continue;
            if (restampAt) RestampForWriting(*fruit, *restampAt);
            CopyGrowth(*fruit, root.fetusData.emplace_back());
        }
    }
}

std::vector<VegetableDataPtr> VegetableDataMapper::MapToVegetableDataList(
    const std::vector<save::VegetableRootData>& list) {
    std::vector<VegetableDataPtr> out;
    out.reserve(list.size());
    for (const auto& d : list) out.push_back(MapToVegetableData(d));
    return out;
}

void VegetableDataMapper::RestampForWriting(VegetableData& d, int64_t now) {
    // Such a record must be written back with the stamp it was read with.
    if (d.keptAsRead) return;
    d.plantedTime = growth::StampForWriting(d.plantedTime, d.progress, d.totalGrowthTime, now);
}

void VegetableDataMapper::MapToFlatList(const std::vector<VegetableDataPtr>& list, int64_t now,
                                        std::vector<save::VegetableFetusData>& records,
                                        std::vector<uint32_t>& fruitCounts) {
    size_t total = 0;
    for (const auto& d : list) {
        // Null fruits are counted too, so this is an upper bound, and the appends below never
        // outgrow the reserved room.
        if (d) total += 1 + d->fetusData.size();
    }
    records.clear();
    records.reserve(total);
    fruitCounts.clear();
    fruitCounts.reserve(list.size());
    for (const auto& d : list) {
        if (!d) continue;
        RestampForWriting(*d, now);
        CopyGrowth(*d, records.emplace_back());
        uint32_t fruits = 0;
        for (const auto& fruit : d->fetusData) {
            if (!fruit) continue;
            RestampForWriting(*fruit, now);
            CopyGrowth(*fruit, records.emplace_back());
            ++fruits;
        }
        // Pushed even when zero, so there is one count per plant. Plants P with fruits a and b,
        // then Q with none, give records P, a, b, Q and counts 2, 0.
        fruitCounts.push_back(fruits);
    }
}

// Rebuilds the tree from MapToFlatList's two arrays. They must agree: `records` holds one entry
// per count plus the sum of the counts, and nothing here checks it.
std::vector<save::VegetableRootData> VegetableDataMapper::MapFlatToSeedDataList(
    const std::vector<save::VegetableFetusData>& records, const std::vector<uint32_t>& fruitCounts) {
    std::vector<save::VegetableRootData> out;
    out.reserve(fruitCounts.size());
    size_t at = 0;
    for (const uint32_t fruits : fruitCounts) {
        save::VegetableRootData& root = out.emplace_back();
        CopyGrowth(records[at++], root);
        // `at` is already past the plant. For records P, a, b, Q with counts 2, 0, P takes entries
        // 1 and 2, `at` moves to 3, and Q takes an empty range.
        root.fetusData.assign(records.begin() + static_cast<std::ptrdiff_t>(at),
                              records.begin() + static_cast<std::ptrdiff_t>(at + fruits));
        at += fruits;
    }
    return out;
}

}  // namespace game
