#pragma once
// What the inventory tells the one that shows it: a quick slot changed, the selection changed, the
// list is about to be saved, an entry was added, or a stack did not fit.
#include <cstddef>
#include <cstdint>

namespace game {

class InventoryListener {
public:
    virtual ~InventoryListener() = default;
    // Quick slot `index` now shows something else, or is shown or hidden.
    virtual void OnSlotChanged(size_t index) = 0;
    // `slotId` was chosen: it is now the selected slot, or none is when it was selected before.
    virtual void OnSelected(int32_t slotId) = 0;
    virtual void OnAdded() = 0;
    // The save document holds the list; it is written right after.
    virtual void OnSaving() = 0;
    virtual void OnFull() = 0;
    virtual void OnNotEnoughSpace() = 0;
};

}  // namespace game
