#pragma once
// Everything the real player carries: one ordered list of stacks (default items first, then seeds,
// then harvest, heaviest first), mirrored into the save document, what each quick slot of the row
// holds and which one is selected, so what is in the hand. A plain model: InventoryView shows it (the
// row, the panel, the caption, the hand model) and is told of every change through its listener.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/core/Item.h"
#include "game/core/ItemData.h"
#include "game/core/ItemType.h"
#include "game/inventory/InventoryListener.h"
#include "game/inventory/QuickSlot.h"

namespace game {

class Session;
namespace save {
struct Inventory;
}

class Inventory {
public:
    // Stacks the inventory holds; amounts inside a stack do not count.
    static constexpr size_t kCapacity = 100;

    // The live inventory, always in sort order after any operation.
    std::vector<ItemDataPtr> items;
    // The quick row; slot i has slotId i.
    std::vector<QuickSlot> row;
    // The selected quick slot, whose stack is what the hand holds; -1 when none is.
    int32_t currentSlot = -1;
    // Told of every change; null: nobody shows the inventory.
    InventoryListener* listener = nullptr;

    // The session the save keeper and the catalogue are found in; without one nothing is saved and
    // no stack has a catalogue entry.
    void Bind(Session* session) { session_ = session; }
    // The row gets `count` slots; slots already there keep what they hold.
    void SetSlotCount(size_t count);

    // Adds by the stacking rules (seeds of one id merge; harvest and default items never do).
    // Never refuses for capacity: ask CheckInventoryFull or CheckFreeSlots first.
    void AddItem(const ItemDataPtr& newItem, bool needSave);
    void AddNewSeed(int32_t id, int32_t amount);
    // Uses up one unit; the last unit removes the entry and empties the hand.
    void SubstractionItem(const ItemDataPtr& itemData);
    // Removes a whole entry (and deselects whatever was held); saves and re-sorts when asked.
    void RemoveItem(const ItemDataPtr& itemData, bool updateInventory);
    void SaveInventory();
    void LoadInventory();
    void SortingInventory();
    // Fills the quick row from `list`; the selection is left as it is.
    void UpdateSlots(const std::vector<ItemDataPtr>& list);
    // Selects a quick slot, or deselects it when it is the current one; out of range is ignored.
    void SelectSlot(int32_t slotId);
    // The next (+1) or previous (-1) shown quick slot becomes the held one.
    void StepSlot(int step);
    // A panel cell was chosen: its stack is held from the second quick slot.
    void SelectItemInInventory(const ItemDataPtr& itemData);
    // True (and the listener told) at 100 stacks or more.
    bool CheckInventoryFull();
    // True when `count` more stacks fit; otherwise the listener is told and false.
    bool CheckFreeSlots(int32_t count);
    static ItemType DefineTypeItem(const Item* item);

    // The selected quick slot, whose stack is what the hand holds; null when nothing is held.
    const QuickSlot* Held() const;

    // The list as the save document keeps it: seed and harvest entries copied, default entries shared.
    void WriteRecord(save::Inventory& record) const;
    // Replaces the list (unsorted) by the document's present entries.
    void ReadRecord(const save::Inventory& record);

private:
    void RemoveEntry(const ItemDataPtr& itemData);
    void DeselectCurrent();
    void Show(size_t index, ItemDataPtr itemData, bool shown);

    Session* session_ = nullptr;
};

}  // namespace game
