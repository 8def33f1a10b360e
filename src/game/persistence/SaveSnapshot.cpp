/*
 * Splits a save in two: the constructor copies the live state, and TakeText later rebuilds the
 * nested plant list from that copy and serialises it. The flat array travels in a circle, taken
 * from the Spare at construction and given back by the destructor, so it must not be used after
 * that.
 */
#include "game/persistence/SaveSnapshot.h"

#include "engine/serial/Json.h"
#include "game/persistence/SavedRanges.h"
#include "game/persistence/VegetableDataMapper.h"

namespace game {

namespace {
// The records behind these pointers change in place during play: each is copied.
template <class T>
std::vector<std::shared_ptr<T>> CopyAll(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(list.size());
    // Null entries stay null, which keeps every item at its position.
    for (const auto& item : list) out.push_back(item ? std::make_shared<T>(*item) : nullptr);
    return out;
}
}  // namespace

std::vector<save::VegetableFetusData> SaveSnapshot::Spare::Take() {
    std::lock_guard lock(mutex_);
    // The spare is left empty, so a second snapshot made before the first is finished starts with
    // no memory at hand and allocates its own.
    return std::move(records_);
}

void SaveSnapshot::Spare::Give(std::vector<save::VegetableFetusData> records) {
    std::lock_guard lock(mutex_);
    // Only the larger array is kept: with 4000 records' capacity held, one of 1000 is simply
    // freed.
    if (records.capacity() > records_.capacity()) records_ = std::move(records);
}

SaveSnapshot::SaveSnapshot(const SavesYG& doc, const std::vector<VegetableDataPtr>& planted, int64_t now,
                           std::shared_ptr<Spare> spare)
    : spare_(std::move(spare)) {
    if (spare_) records_ = spare_->Take();
    rest_.idSave = doc.idSave;
    rest_.playerData = doc.playerData;
    rest_.settings = doc.settings;
    rest_.inventory.defaultItem = CopyAll(doc.inventory.defaultItem);
    rest_.inventory.harvestedVegetables = CopyAll(doc.inventory.harvestedVegetables);
    rest_.inventory.seeds = CopyAll(doc.inventory.seeds);
    rest_.farmData.gardens = doc.farmData.gardens;
    rest_.farmData.sprinklersData = CopyAll(doc.farmData.sprinklersData);
    VegetableDataMapper::MapToFlatList(planted, now, records_, fruitCounts_);
}

SaveSnapshot::~SaveSnapshot() {
    if (spare_) spare_->Give(std::move(records_));
}

std::string SaveSnapshot::TakeText(std::vector<std::string>& clamped) {
    // The counts are what separates plants from fruits: with counts {2, 0}, record 0 is a plant, 1
    // and 2 are its fruits, and 3 is the next plant.
    rest_.farmData.plantedVegetables = VegetableDataMapper::MapFlatToSeedDataList(records_, fruitCounts_);
    records_.clear();  // the array itself goes back to the spare
    fruitCounts_ = {};
    // Has to come after the plant list is in place, since it checks the stamps in it, and before
    // the text is made.
    clamped = save::ClampStampsForWriting(rest_);
    std::string text = eng::serial::ToJson(rest_);
    rest_.farmData.plantedVegetables = {};
    return text;
}

}  // namespace game
