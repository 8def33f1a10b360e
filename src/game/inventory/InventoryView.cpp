/*
 * Shows the inventory model and turns input into calls on it. Keys select slots in model_, and its
 * callbacks come back here: a slot change redraws one Slot, a selection swaps the hand model, the
 * carry animation and the caption, and a save may rebuild the open panel. OnCreate must bind the
 * model and become its listener before OnStart loads the saved list, because loading draws the row
 * through OnSlotChanged. A second view in the same session destroys its own object and neither
 * loads nor ticks.
 */
#include "game/inventory/InventoryView.h"

#include <cctype>
#include <string_view>
#include <vector>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/ItemsManager.h"
#include "game/core/RareLook.h"
#include "game/core/Session.h"
#include "game/ui/Message.h"

namespace game {

namespace {

void DestroyChildren(eng::GameObject& parent) {
    // Copied first, so the loop does not depend on a child list that Destroy may change.
    const std::vector<eng::GameObject*> children = parent.children();
    for (eng::GameObject* child : children) parent.scene().Destroy(child);
}

const HarvestedVegetable* AsHarvest(const QuickSlot* slot) {
    return slot ? dynamic_cast<const HarvestedVegetable*>(slot->itemData.get()) : nullptr;
}

// Searches depth first, so a match deep under an earlier child wins over a later sibling. A
// destroyed child is skipped with everything below it.
eng::GameObject* FindDescendant(eng::GameObject& root, std::string_view name) {
    for (eng::GameObject* child : root.children()) {
        if (!child->alive()) continue;
        if (child->name() == name) return child;
        if (eng::GameObject* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// --- lifecycle

void InventoryView::OnCreate() {
    Session& session = Session::Of(*this);
    if (InventoryView* first = session.Get<InventoryView>(); first && first != this) {
        // The flag is needed as well as Destroy, since OnStart and OnTick test it to keep the
        // extra view idle.
        duplicate_ = true;
        scene().Destroy(&gameObject());
        return;
    }
    session.Attach(*this);
    session.Attach(model_);
    model_.Bind(&session);
    model_.listener = this;
    model_.SetSlotCount(slots.size());
    model_.items.clear();
    FillTextsFromTable();
    Wire(_openButton, openListener_, [this] { OpenInventory(true); });
    Wire(_closeButton, closeListener_, [this] { OpenInventory(false); });
}

void InventoryView::OnStart() {
    if (duplicate_) return;
    model_.SetSlotCount(slots.size());
    model_.LoadInventory();
    // Makes the first opening of the panel build its cells from the loaded list.
    needUpdateInventory = true;
}

void InventoryView::OnTick() {
    if (duplicate_) return;
    for (int i = 0; i < kSlotKeys; ++i) {
        // Relies on the digit keys having consecutive values in both key ranges: i = 2 gives the
        // key for 3 and slot 2. The return below allows one selection a tick and puts digits ahead
        // of the shoulder buttons.
        const auto main = static_cast<eng::Key>(static_cast<int>(eng::Key::Alpha1) + i);
        const auto keypad = static_cast<eng::Key>(static_cast<int>(eng::Key::Keypad1) + i);
        if (eng::Input::GetKeyDown(main) || eng::Input::GetKeyDown(keypad)) {
            model_.SelectSlot(i);
            return;
        }
    }
    // A gamepad's shoulders step through the quick slots that are shown, wrapping round.
    const int step = eng::Input::GetKeyDown(eng::Key::GamepadRightShoulder)  ? 1
                     : eng::Input::GetKeyDown(eng::Key::GamepadLeftShoulder) ? -1
                                                                             : 0;
    if (step != 0) model_.StepSlot(step);
}

void InventoryView::OnDestroy() {
    Unwire(_openButton, openListener_);
    Unwire(_closeButton, closeListener_);
    model_.listener = nullptr;
    Session::Of(*this).Detach(model_);
    Session::Of(*this).Detach(*this);
}

void InventoryView::FillTextsFromTable() {
    // Texts not authored on the object come from the game's text table, so they are kept in one place.
    const auto fill = [&texts = Session::Of(*this).texts](LanguageDirectory& text, const std::string& key) {
        // Authored text wins, and a key the table lacks leaves the text empty.
        if (text == LanguageDirectory{} && texts.Has(key)) text = texts.Get(key);
    };
    fill(_inventoryFull, "inventory.full");
    fill(_notEnoughSpace, "inventory.notEnoughSpace");
    // One authored name is enough to keep the whole list as authored; the table fills it only when
    // it is empty.
    if (!rareNames.empty()) return;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<RareType>>([&](auto rarity) {
        std::string key = std::string("rarity.") + rarity.name;
        // "rarity." is 7 characters long, so index 7 is the first letter of the enumerator's name:
        // one called Abc looks up "rarity.abc". A name is pushed even when its key is missing, so
        // that later names keep their index for GetRareName.
        key[7] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[7])));
        LanguageDirectory name;
        fill(name, key);
        rareNames.push_back(std::move(name));
    });
}

void InventoryView::Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id, std::function<void()> action) {
    if (eng::Button* b = button.get()) id = b->onClick.Add(std::move(action));
}

void InventoryView::Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id) {
    // An id of 0 means not wired; resetting it below makes a second call do nothing.
    if (eng::Button* b = button.get(); b && id) b->onClick.Remove(id);
    id = 0;
}

// --- what the model tells

void InventoryView::OnSlotChanged(size_t index) {
    if (index >= slots.size()) return;
    Slot* slot = slots[index].get();
    if (!slot) return;
    const QuickSlot& shown = model_.row[index];
    // A slot with a stack is shown whatever its flag says; an empty one is cleared first and then
    // follows the flag, which is how slot 0 stays visible with an empty list.
    if (shown.itemData) {
        slot->gameObject().SetActive(true);
        slot->SetData(shown.itemData);
    } else {
        slot->Clear();
        slot->gameObject().SetActive(shown.shown);
    }
}

void InventoryView::OnSelected(int32_t slotId) {
    const bool selected = model_.currentSlot >= 0;
    for (const auto& ref : slots) {
        Slot* slot = ref.get();
        if (!slot || !slot->gameObject().activeSelf()) continue;
        // When the choice was a deselection, selected is false and every active slot loses its
        // mark, the chosen one included.
        slot->SetSelect(selected && slot->slotId == slotId);
    }
    EquipItem();
    if (eng::Animator* animator = PlayerAnimator()) {
        animator->SetBool("isCarry", selected);
        // isCarry follows the selection in both directions, while the trigger fires on selecting
        // only, and again on a change from one slot straight to another.
        if (selected) {
            eng::Log::Info("Carry");
            animator->Play("Empty");
            animator->SetTrigger("Carry");
        }
    }
    ShowTooltip(true);
}

void InventoryView::OnAdded() {
    if (!inventoryOpen) needUpdateInventory = true;
}

void InventoryView::OnSaving() {
    if (needUpdateInventory && inventoryOpen) UpdateInventory();
}

void InventoryView::OnFull() {
    if (auto* line = Session::Of(*this).Get<Message>())
        line->ShowMessage(Session::Of(*this).ReadLanguageDirectory(_inventoryFull));
}

void InventoryView::OnNotEnoughSpace() {
    if (auto* line = Session::Of(*this).Get<Message>())
        line->ShowMessage(Session::Of(*this).ReadLanguageDirectory(_notEnoughSpace));
}

// --- presentation

Slot* InventoryView::CurrentSlot() const {
    const int32_t current = model_.currentSlot;
    if (current < 0 || static_cast<size_t>(current) >= slots.size()) return nullptr;
    return slots[static_cast<size_t>(current)].get();
}

void InventoryView::EquipItem() {
    eng::GameObject* hand = Hand();
    if (!hand) return;
    // The old model goes before the checks below, so an empty slot, or an item without a hand
    // prefab, leaves the hand empty.
    DestroyChildren(*hand);
    const QuickSlot* held = model_.Held();
    if (!held || !held->item || !held->item->handPrefabTemplate) return;
    eng::GameObject* model = held->item->handPrefabTemplate->Instantiate(scene(), hand);
    if (!model) return;
    model->transform().SetLocalPosition(eng::Vec3(0.f));
    model->transform().SetLocalRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
    if (const HarvestedVegetable* harvested = AsHarvest(held)) {
        // The size grows with the weight: 0.5 kg gives scale 1 and 1.5 kg gives 3.
        model->transform().SetLocalScale(2.f * harvested->weight);
        if (auto* view = model->GetComponent<RareLook>()) {
            // Gold is tested first here and in ShowTooltip, so harvest with both flags looks gold
            // in the hand and in the caption.
            if (harvested->isGold) {
                view->SetGold();
            } else if (harvested->isRainbow) {
                view->SetRainbow();
            }
        }
    }
}

void InventoryView::SetTooltipShown(bool shown) {
    if (eng::GameObject* panel = _tooltipPanel.get()) panel->SetActive(shown);
}

void InventoryView::ShowTooltip(bool state) {
    const QuickSlot* held = model_.Held();
    // Even a call with true hides the caption while nothing is held or the panel is open, so
    // callers need not check either.
    if (!held || !held->item || inventoryOpen) {
        SetTooltipShown(false);
        return;
    }
    if (eng::Label* text = _tooltipText.get()) {
        text->SetText(Session::Of(*this).ReadLanguageDirectory(held->item->itemName));
        size_t gradient = 0;
        if (const HarvestedVegetable* harvested = AsHarvest(held)) {
            if (harvested->isGold) {
                gradient = 1;
            } else if (harvested->isRainbow) {
                gradient = 2;
            }
        }
        // Index 0 is for ordinary items, 1 for gold, 2 for rainbow. Without a preset for the index
        // the gradient is cleared, or the label would keep the one from the item held before.
        if (gradient < _rareColors.size() && !_rareColors[gradient].empty()) {
            text->SetGradientPreset(_rareColors[gradient]);
        } else {
            text->ClearGradient();
        }
    }
    SetTooltipShown(state);
}

std::string InventoryView::CaptionText() const {
    const eng::GameObject* panel = _tooltipPanel.get();
    const eng::Label* text = _tooltipText.get();
    if (!panel || !text || !panel->activeInHierarchy()) return {};
    return text->plainText();
}

void InventoryView::OpenInventory(bool state) {
    // Set before ShowTooltip, which reads it: on closing, the caption could not return while this
    // was still true.
    inventoryOpen = state;
    if (state) {
        ShowTooltip(false);
        if (needUpdateInventory) UpdateInventory();
    } else {
        ShowTooltip(true);
    }
    if (eng::GameObject* panel = _inventoryPanel.get()) panel->SetActive(state);
}

void InventoryView::UpdateInventory() {
    eng::GameObject* container = _slotContainer.get();
    if (!container) return;
    DestroyChildren(*container);
    // The old cells are already gone here, so without a prefab the panel is left empty.
    if (!_slotPrefab) return;
    for (const ItemDataPtr& entry : model_.items) {
        const Item* item = entry ? ItemsManager::GetItemById(Session::Of(*this), entry->itemId) : nullptr;
        // Entries unknown to the catalogue or hidden from the panel get no cell, so a cell's
        // position need not match the entry's index in the list.
        if (!item || item->hideInMainInventory) continue;
        eng::GameObject* cell = _slotPrefab->Instantiate(scene(), container);
        if (!cell) continue;
        if (Slot* slot = cell->GetComponent<Slot>()) slot->SetData(entry);
    }
}

// --- rarity

std::string InventoryView::GetRareName(RareType rareType) const {
    const auto index = static_cast<size_t>(rareType);
    // A value outside the list gives an empty name here and white in GetRareColor, so neither
    // reads past its list.
    if (static_cast<int32_t>(rareType) < 0 || index >= rareNames.size()) return {};
    return Session::Of(*this).ReadLanguageDirectory(rareNames[index]);
}

eng::Color InventoryView::GetRareColor(RareType rareType) const {
    const auto index = static_cast<size_t>(rareType);
    if (static_cast<int32_t>(rareType) < 0 || index >= rareColors.size()) return eng::Color::White();
    return rareColors[index];
}

// --- the player

eng::GameObject* InventoryView::Hand() const {
    eng::GameObject* character = player.get();
    // Looked up by name on each call, so a changed player needs no extra step; null without a
    // player or a "hand" object, which EquipItem accepts.
    return character ? FindDescendant(*character, "hand") : nullptr;
}

eng::Animator* InventoryView::PlayerAnimator() const {
    eng::GameObject* character = player.get();
    return character ? character->GetComponentInChildren<eng::Animator>(true) : nullptr;
}

}  // namespace game
