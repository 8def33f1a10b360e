// The inventory's presentation: selection, the hand model, the held-item caption and the panel.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/RareLook.h"
#include "game/core/Session.h"
#include "game/inventory/Inventory.h"

namespace game {

namespace {

void DestroyChildren(eng::GameObject& parent) {
    const std::vector<eng::GameObject*> children = parent.children();
    for (eng::GameObject* child : children) parent.scene().Destroy(child);
}

const HarvestedVegetable* AsHarvest(const Slot* slot) {
    return slot ? dynamic_cast<const HarvestedVegetable*>(slot->itemData.get()) : nullptr;
}

}  // namespace

void Inventory::SelectSlot(int32_t slotId) {
    if (slotId < 0 || static_cast<size_t>(slotId) >= slots.size()) return;
    if (Slot* current = currentSlot.get(); current && current->slotId == slotId) {
        currentSlot.reset();
    } else {
        currentSlot = slots[static_cast<size_t>(slotId)];
    }
    const bool selected = static_cast<bool>(currentSlot);
    for (const auto& ref : slots) {
        Slot* slot = ref.get();
        if (!slot || !slot->gameObject().activeSelf()) continue;
        slot->SetSelect(selected && slot->slotId == slotId);
    }
    EquipItem();
    if (eng::Animator* animator = PlayerAnimator()) {
        animator->SetBool("isCarry", selected);
        if (selected) {
            eng::Log::Info("Carry");
            animator->Play("Empty");
            animator->SetTrigger("Carry");
        }
    }
    ShowTooltip(true);
}

void Inventory::SelectItemInInventory(const ItemDataPtr& itemData) {
    if (!itemData || slots.size() < 2) return;
    Slot* second = slots[1].get();
    if (!second) return;
    second->SetData(itemData);
    // With a single entry the second slot is hidden; the chosen stack must still be seen in the row.
    second->gameObject().SetActive(true);
    currentSlot.reset();
    SelectSlot(1);
}

void Inventory::EquipItem() {
    eng::GameObject* hand = Hand();
    if (!hand) return;
    DestroyChildren(*hand);
    Slot* slot = currentSlot.get();
    if (!slot || !slot->item || !slot->item->handPrefabTemplate) return;
    eng::GameObject* model = slot->item->handPrefabTemplate->Instantiate(scene(), hand);
    if (!model) return;
    model->transform().SetLocalPosition(eng::Vec3(0.f));
    model->transform().SetLocalRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
    if (const HarvestedVegetable* harvested = AsHarvest(slot)) {
        model->transform().SetLocalScale(2.f * harvested->weight);
        if (auto* view = model->GetComponent<RareLook>()) {
            if (harvested->isGold) {
                view->SetGold();
            } else if (harvested->isRainbow) {
                view->SetRainbow();
            }
        }
    }
}

void Inventory::SetTooltipShown(bool shown) {
    if (eng::GameObject* panel = _tooltipPanel.get()) panel->SetActive(shown);
}

void Inventory::ShowTooltip(bool state) {
    Slot* slot = currentSlot.get();
    if (!slot || !slot->item || inventoryOpen) {
        SetTooltipShown(false);
        return;
    }
    if (eng::Label* text = _tooltipText.get()) {
        text->SetText(Session::Of(*this).ReadLanguageDirectory(slot->item->itemName));
        size_t gradient = 0;
        if (const HarvestedVegetable* harvested = AsHarvest(slot)) {
            if (harvested->isGold) {
                gradient = 1;
            } else if (harvested->isRainbow) {
                gradient = 2;
            }
        }
        if (gradient < _rareColors.size() && !_rareColors[gradient].empty()) {
            text->SetGradientPreset(_rareColors[gradient]);
        } else {
            text->ClearGradient();
        }
    }
    SetTooltipShown(state);
}

std::string Inventory::CaptionText() const {
    const eng::GameObject* panel = _tooltipPanel.get();
    const eng::Label* text = _tooltipText.get();
    if (!panel || !text || !panel->activeInHierarchy()) return {};
    return text->plainText();
}

void Inventory::OpenInventory(bool state) {
    inventoryOpen = state;
    if (state) {
        ShowTooltip(false);
        if (needUpdateInventory) UpdateInventory();
    } else {
        ShowTooltip(true);
    }
    if (eng::GameObject* panel = _inventoryPanel.get()) panel->SetActive(state);
}

void Inventory::UpdateInventory() {
    eng::GameObject* container = _slotContainer.get();
    if (!container) return;
    DestroyChildren(*container);
    if (!_slotPrefab) return;
    for (const ItemDataPtr& entry : items) {
        const Item* item = entry ? ItemsManager::GetItemById(Session::Of(*this), entry->itemId) : nullptr;
        if (!item || item->hideInMainInventory) continue;
        eng::GameObject* cell = _slotPrefab->Instantiate(scene(), container);
        if (!cell) continue;
        if (Slot* slot = cell->GetComponent<Slot>()) slot->SetData(entry);
    }
}

}  // namespace game
