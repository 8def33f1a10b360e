/*
 * Keeps one cell's picture in step with the stack it was given and turns clicks and pointer
 * movement into calls on the session's Inventory and player link. SetData and Clear change
 * itemData and item, then end in UpdateSlotView, which redraws from those two fields. The stack is
 * shared with the inventory, so a changed amount does not appear until UpdateSlotView or SetData
 * runs again.
 */
#include "game/inventory/Slot.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/inventory/Inventory.h"

namespace game {

void Slot::OnCreate() {
    _slotImage = GetComponent<eng::Image>();
    if (auto* button = GetComponent<eng::Button>()) {
        button_ = button;
        clickListener_ = button->onClick.Add([this] { Select(); });
    }
    if (auto* pointer = GetComponent<eng::PointerEvents>()) {
        pointer_ = pointer;
        enterListener_ = pointer->onEnter.Add([this] { TargetStatus(false); });
        exitListener_ = pointer->onExit.Add([this] { TargetStatus(true); });
    }
}

void Slot::OnDestroy() {
    // The listeners capture a raw `this`, so they must go before the slot does. The button or
    // pointer component may already be gone, in which case its Ref yields null and there is
    // nothing to remove.
    if (auto* button = button_.get()) button->onClick.Remove(clickListener_);
    if (auto* pointer = pointer_.get()) {
        pointer->onEnter.Remove(enterListener_);
        pointer->onExit.Remove(exitListener_);
    }
}

void Slot::SetData(ItemDataPtr data) {
    itemData = std::move(data);
    item = itemData ? ItemsManager::GetItemById(Session::Of(*this), itemData->itemId) : nullptr;
    UpdateSlotView();
}

void Slot::Clear() {
    isSelected = false;
    itemData.reset();
    item = nullptr;
    if (auto* line = _mainInformation.get()) line->SetText("");
    UpdateSlotView();
}

void Slot::SetSelect(bool select) {
    isSelected = select;
    eng::Log::Info("Slot {} selected: {}", slotId, select);
    if (auto* background = _slotImage.get()) background->sprite = select ? _slotSelected : _slotDefault;
}

void Slot::UpdateSlotView() {
    eng::Image* icon = _iconView.get();
    eng::Label* line = _mainInformation.get();
    if (icon) icon->SetEnabled(item != nullptr);
    if (!item) {
        // A stack whose entry is gone must not keep the previous stack's count.
        if (line) line->SetText("");
        return;
    }
    if (icon) icon->sprite = eng::Sprite{item->icon};
    if (!itemData) return;

    std::string text;
    // A weight of 1.5 reads "[1.50kg]". The rainbow test comes after the gold one, so a vegetable
    // with both flags gets the rainbow icon; an empty variant icon leaves the one chosen before
    // it.
    if (const auto* harvested = dynamic_cast<const HarvestedVegetable*>(itemData.get())) {
        text = fmt::format("[{:.2f}kg]", harvested->weight);
        if (icon) {
            if (harvested->isGold && !item->goldIcon.empty()) icon->sprite = eng::Sprite{item->goldIcon};
            if (harvested->isRainbow && !item->rainbowIcon.empty())
                icon->sprite = eng::Sprite{item->rainbowIcon};
        }
    } else if (dynamic_cast<const SeedData*>(itemData.get())) {
        // Seeds show their count even for a single one ("x1"). Other stacks show it from 2 up;
        // below that the text stays empty and wipes the previous line.
        text = fmt::format("x{}", itemData->amount);
    } else if (itemData->amount >= 2) {
        text = fmt::format("x{}", itemData->amount);
    }
    if (line) line->SetText(std::move(text));
}

void Slot::Select() {
    if (!_notAction) {
        if (auto* inventory = Session::Of(*this).Get<Inventory>()) inventory->SelectSlot(slotId);
        return;
    }
    if (!itemData) return;
    if (auto* inventory = Session::Of(*this).Get<Inventory>()) inventory->SelectItemInInventory(itemData);
}

void Slot::TargetStatus(bool state) {
    // The callback is optional; without one, hovering changes nothing.
    if (const PlayerLink& player = Session::Of(*this).player; player.setAimRay) player.setAimRay(state);
}

}  // namespace game
