#pragma once
// What one quick slot of the row holds: the stack it shows (the inventory's own record) and its
// catalogue entry. The selected one is what the hand holds.
#include <cstdint>

#include "game/core/Item.h"
#include "game/core/ItemData.h"

namespace game {

struct QuickSlot {
    // Its position in the row.
    int32_t slotId = 0;
    // Null on an empty slot.
    ItemDataPtr itemData;
    // The catalogue entry of itemData.itemId; owned by the catalogue, null without one.
    Item* item = nullptr;
    // Shown in the row: one slot per entry, or the first one for an empty inventory.
    bool shown = false;
};

}  // namespace game
