#pragma once
// Shows the real player's inventory and takes their choices: the quick slot row (and its number
// keys and gamepad shoulders), the inventory panel and its buttons, the held-item caption, the
// model in the character's hand with its carry animation, and the rarity names and colours. It owns
// the Inventory model and hands it to its session. The first of a scene is the one its session
// holds; a second removes itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/core/LanguageDirectory.h"
#include "game/core/RareType.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryListener.h"
#include "game/inventory/Slot.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class InventoryView : public eng::Component, public InventoryListener {
public:
    // Digits 1 to 9 reach the first nine quick slots.
    static constexpr int kSlotKeys = 9;

    // The quick row; slot i has slotId i.
    std::vector<eng::Ref<Slot>> slots;
    // The real player's character: the hand model goes under its descendant named "hand"; its
    // Animator (on it or below it, optional) plays the carry animation.
    eng::Ref<eng::GameObject> player;
    // Rarity colours and names, indexed by RareType.
    std::vector<eng::Color> rareColors;
    std::vector<LanguageDirectory> rareNames;
    bool inventoryOpen = false;
    bool needUpdateInventory = false;

    eng::Ref<eng::GameObject> _inventoryPanel;
    // One panel cell; its root carries a Slot with _notAction set.
    eng::TemplatePtr _slotPrefab;
    eng::Ref<eng::GameObject> _slotContainer;
    // The held-item caption.
    eng::Ref<eng::GameObject> _tooltipPanel;
    eng::Ref<eng::Label> _tooltipText;
    // Caption gradient presets (by name): [0] ordinary item, [1] gold vegetable, [2] rainbow vegetable.
    std::vector<std::string> _rareColors;
    // Texts left empty are taken from the text table ("inventory.full", "inventory.notEnoughSpace",
    // "rarity.common" ... "rarity.divine") when the object is created.
    LanguageDirectory _inventoryFull;
    LanguageDirectory _notEnoughSpace;

    // Interface wiring: the buttons that open and close the panel.
    eng::Ref<eng::Button> _openButton;
    eng::Ref<eng::Button> _closeButton;

    // The items, the row and the selection this shows.
    Inventory& model() { return model_; }
    const Inventory& model() const { return model_; }
    // The Slot of the selected quick slot, or null.
    Slot* CurrentSlot() const;

    std::string GetRareName(RareType rareType) const;
    // White for a rarity without a usable authored colour.
    eng::Color GetRareColor(RareType rareType) const;

    void OpenInventory(bool state);
    // The held-item caption: named and coloured for the held item, shown when `state` and the panel
    // is closed; hidden without a held catalogue item.
    void ShowTooltip(bool state);
    void EquipItem();
    // Rebuilds the panel cells from the items.
    void UpdateInventory();

    // The hand attachment point of `player`, or null.
    eng::GameObject* Hand() const;
    eng::Animator* PlayerAnimator() const;
    // The caption as the player sees it: its plain text while shown, else "".
    std::string CaptionText() const;

    void OnSlotChanged(size_t index) override;
    void OnSelected(int32_t slotId) override;
    void OnAdded() override;
    void OnSaving() override;
    void OnFull() override;
    void OnNotEnoughSpace() override;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(InventoryView, (eng::Component),
                         (slots, player, rareColors, rareNames, _inventoryPanel, _slotPrefab, _slotContainer,
                          _tooltipPanel, _tooltipText, _rareColors, _inventoryFull, _notEnoughSpace,
                          _openButton, _closeButton),
                         (), ())

private:
    // Fills _inventoryFull, _notEnoughSpace and rareNames from the text table where not authored.
    void FillTextsFromTable();
    void SetTooltipShown(bool shown);
    void Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id, std::function<void()> action);
    void Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id);

    Inventory model_;
    // A second inventory of the scene: it removes itself and does nothing meanwhile.
    bool duplicate_ = false;
    eng::ListenerId openListener_ = 0;
    eng::ListenerId closeListener_ = 0;
};

}  // namespace game
