/*
 * Keeps one list of stacks and fills the quick row from it. Adding, using up and loading all run
 * SortingInventory, which orders the list by kind and passes it to UpdateSlots; Show then sets
 * each row slot and tells the listener. SelectSlot is the one toggle behind selecting, stepping
 * and emptying the hand, and it works on row positions, not on stacks. Saving splits the list into
 * three records by kind; loading joins them and sorts again.
 */
#include "game/inventory/Inventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"
#include "game/persistence/SaveDocument.h"
#include "game/persistence/Saves.h"

namespace game {

namespace {

// Default stacks first, then seeds, then harvest.
int KindRank(const ItemData& data) {
    if (dynamic_cast<const SeedData*>(&data)) return 1;
    if (dynamic_cast<const HarvestedVegetable*>(&data)) return 2;
    return 0;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void Inventory::SetSlotCount(size_t count) {
    const size_t before = row.size();
    row.resize(count);
    for (size_t i = before; i < count; ++i) row[i].slotId = static_cast<int32_t>(i);
    if (currentSlot >= static_cast<int32_t>(count)) currentSlot = -1;
}

// --- the list

void Inventory::AddItem(const ItemDataPtr& newItem, bool needSave) {
    if (!newItem || newItem->isNull) return;

    // Seeds and harvest are copied, so the list gets its own object; a default stack is kept as
    // the caller's pointer, and a later change to it on either side shows in both.
    ItemDataPtr entry = newItem;
    if (const auto* seed = dynamic_cast<const SeedData*>(newItem.get())) {
        entry = std::make_shared<SeedData>(*seed);
    } else if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(newItem.get())) {
        entry = std::make_shared<HarvestedVegetable>(*harvested);
        eng::Log::Info("Add Harvest: {} / {}", BoolText(harvested->isGold), BoolText(harvested->isRainbow));
    }
    const int rank = KindRank(*entry);
    eng::Log::Info("Inventory: add {} {}",
                   rank == 1   ? "SeedData"
                   : rank == 2 ? "HarvestedVegetable"
                               : "ItemData",
                   entry->itemId);

    if (rank == 1) {
        auto same = std::find_if(items.begin(), items.end(), [&](const ItemDataPtr& e) {
            return e && !e->isNull && e->itemId == entry->itemId && dynamic_cast<const SeedData*>(e.get());
        });
        if (same != items.end()) {
            (*same)->amount += entry->amount;
            eng::Log::Info("Inventory: seeds {} now {}", entry->itemId, (*same)->amount);
        } else {
            items.push_back(entry);
            eng::Log::Info("Inventory: new seed stack {}", entry->itemId);
        }
    } else if (rank == 2) {
        items.push_back(entry);
        eng::Log::Info("Inventory: harvest of {:.2f} kg",
                       static_cast<const HarvestedVegetable&>(*entry).weight);
    } else {
        items.push_back(entry);
    }

    if (listener) listener->OnAdded();
    // The save may come before the sort, since WriteRecord splits by kind and LoadInventory sorts
    // whatever it reads.
    if (needSave) SaveInventory();
    SortingInventory();
}

void Inventory::AddNewSeed(int32_t id, int32_t amount) {
    auto seed = std::make_shared<SeedData>();
    seed->itemId = id;
    seed->amount = amount;
    seed->isNull = false;
    seed->isSeed = true;
    AddItem(seed, true);
}

void Inventory::RemoveEntry(const ItemDataPtr& itemData) {
    // Matches by pointer, not by itemId: a copy of an entry removes nothing.
    auto it = std::find(items.begin(), items.end(), itemData);
    if (it != items.end()) items.erase(it);
}

void Inventory::DeselectCurrent() {
    // Works because SelectSlot toggles: choosing the current slot again sets -1 and tells the
    // listener.
    if (currentSlot >= 0) SelectSlot(currentSlot);
}

void Inventory::SubstractionItem(const ItemDataPtr& itemData) {
    if (!itemData) return;
    // The amount changes through the pointer, so it must be the list's own entry; 3 becomes 2 and
    // stays, 1 takes the entry out.
    if (itemData->amount > 1) {
        --itemData->amount;
    } else {
        RemoveEntry(itemData);
        DeselectCurrent();
    }
    SortingInventory();
    SaveInventory();
}

void Inventory::RemoveItem(const ItemDataPtr& itemData, bool updateInventory) {
    if (!itemData) return;
    eng::Log::Info("Inventory: remove {}", itemData->itemId);
    RemoveEntry(itemData);
    // Any removal empties the hand, whichever entry went.
    DeselectCurrent();
    if (updateInventory) {
        SaveInventory();
        SortingInventory();
    }
}

void Inventory::SortingInventory() {
    std::vector<ItemDataPtr> sorted = items;
    // Stable, so default stacks and seeds keep the order they had while harvest goes heaviest
    // first: 1.2 kg, seed, 2.5 kg becomes seed, 2.5 kg, 1.2 kg. Entries are read without a null
    // test, which relies on AddItem and ReadRecord letting no null in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const ItemDataPtr& a, const ItemDataPtr& b) {
        const int ra = KindRank(*a);
        const int rb = KindRank(*b);
        if (ra != rb) return ra < rb;
        if (ra != 2) return false;
        return static_cast<const HarvestedVegetable&>(*a).weight >
               static_cast<const HarvestedVegetable&>(*b).weight;
    });
    items = std::move(sorted);
    UpdateSlots(items);
}

// --- the quick row

void Inventory::Show(size_t index, ItemDataPtr itemData, bool shown) {
    QuickSlot& slot = row[index];
    // The catalogue lookup reads itemData, so it must come before the move; the listener is called
    // last because it reads the finished slot from the row.
    slot.item = itemData && session_ ? ItemsManager::GetItemById(*session_, itemData->itemId) : nullptr;
    slot.itemData = std::move(itemData);
    slot.shown = shown;
    if (listener) listener->OnSlotChanged(index);
}

void Inventory::UpdateSlots(const std::vector<ItemDataPtr>& list) {
    for (size_t i = 0; i < row.size(); ++i) {
        if (i < list.size()) {
            Show(i, list[i], true);
        } else {
            // Slots past the list are emptied and hidden, but an empty list leaves slot 0 showing,
            // so the row keeps one slot.
            Show(i, nullptr, list.empty() && i == 0);
        }
    }
}

void Inventory::SelectSlot(int32_t slotId) {
    if (slotId < 0 || static_cast<size_t>(slotId) >= row.size()) return;
    currentSlot = currentSlot == slotId ? -1 : slotId;
    // The listener gets the chosen id even when this call deselected it, and tells the two apart
    // by currentSlot, which is already set.
    if (listener) listener->OnSelected(slotId);
}

void Inventory::StepSlot(int step) {
    std::vector<int32_t> shown;
    int current = -1;
    for (const QuickSlot& slot : row) {
        if (!slot.shown) continue;
        if (slot.slotId == currentSlot) current = static_cast<int>(shown.size());
        shown.push_back(slot.slotId);
    }
    if (shown.empty()) return;
    const int n = static_cast<int>(shown.size());
    // With no shown slot held, a step enters at the first or last shown one. Otherwise adding n
    // before the second % keeps the index from going negative: of 3 shown, 0 stepped by -1 gives
    // (-1 + 3) % 3 = 2.
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
    // Selecting the held slot again would empty the hand; one shown slot stays held.
    if (next == current) return;
    SelectSlot(shown[static_cast<size_t>(next)]);
}

void Inventory::SelectItemInInventory(const ItemDataPtr& itemData) {
    if (!itemData || row.size() < 2) return;
    // With a single entry the second slot is hidden; the chosen stack must still be seen in the row.
    Show(1, itemData, true);
    // Cleared first so that SelectSlot selects slot 1 even when it was already held, rather than
    // toggling it off. The stack stays there until UpdateSlots next refills the row.
    currentSlot = -1;
    SelectSlot(1);
}

const QuickSlot* Inventory::Held() const {
    if (currentSlot < 0 || static_cast<size_t>(currentSlot) >= row.size()) return nullptr;
    return &row[static_cast<size_t>(currentSlot)];
}

// --- capacity

bool Inventory::CheckInventoryFull() {
    if (items.size() < kCapacity) return false;
    if (listener) listener->OnFull();
    return true;
}

bool Inventory::CheckFreeSlots(int32_t count) {
    // Added in 64 bits, so a large count cannot overflow: 97 stacks and 3 more fit, 98 and 3 do
    // not.
    if (static_cast<int64_t>(items.size()) + count <= static_cast<int64_t>(kCapacity)) return true;
    if (listener) listener->OnNotEnoughSpace();
    return false;
}

ItemType Inventory::DefineTypeItem(const Item* item) {
    if (!item) return ItemType::Default;
    if (dynamic_cast<const Seed*>(item)) return ItemType::Seed;
    if (dynamic_cast<const Vegetable*>(item)) return ItemType::Vegetable;
    if (dynamic_cast<const SprinklerItem*>(item)) return ItemType::Sprinkler;
    return ItemType::Default;
}

// --- saving

void Inventory::WriteRecord(save::Inventory& record) const {
    record.defaultItem.clear();
    record.harvestedVegetables.clear();
    record.seeds.clear();
    for (const ItemDataPtr& entry : items) {
        if (!entry || entry->isNull) continue;
        if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(entry.get())) {
            record.harvestedVegetables.push_back(std::make_shared<HarvestedVegetable>(*harvested));
        } else if (const auto* seed = dynamic_cast<const SeedData*>(entry.get())) {
            record.seeds.push_back(std::make_shared<SeedData>(*seed));
        } else {
            record.defaultItem.push_back(entry);
        }
    }
}

void Inventory::ReadRecord(const save::Inventory& record) {
    items.clear();
    for (const auto& seed : record.seeds) {
        // Copied, so play can change these entries without touching the document until the next
        // WriteRecord.
        if (seed && !seed->isNull) items.push_back(std::make_shared<SeedData>(*seed));
    }
    for (const auto& harvested : record.harvestedVegetables) {
        if (harvested && !harvested->isNull)
            items.push_back(std::make_shared<HarvestedVegetable>(*harvested));
    }
    // Default stacks stay shared with the document, so a changed amount shows there at once.
    for (const auto& item : record.defaultItem) {
        if (item && !item->isNull) items.push_back(item);
    }
}

void Inventory::SaveInventory() {
    Saves* saves = session_ ? session_->Get<Saves>() : nullptr;
    // The record is filled before OnSaving and written after it, as the listener expects; with no
    // Saves the listener is still told.
    if (saves) WriteRecord(saves->Save.inventory);
    if (listener) listener->OnSaving();
    if (saves) saves->SaveProgress();
}

void Inventory::LoadInventory() {
    items.clear();
    if (const Saves* saves = session_ ? session_->Get<Saves>() : nullptr) ReadRecord(saves->Save.inventory);
    SortingInventory();
}

}  // namespace game
