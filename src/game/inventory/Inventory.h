#pragma once
// Everything the real player carries: one ordered list of stacks (default items first, then seeds,
// then harvest, heaviest first), mirrored into the save document. It fills the quick slot row, builds
// the inventory panel, puts the selected item into the character's hand and names it in the held-item
// caption. The first of a scene is the one its session holds; a second removes itself.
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
#include "engine/ui/TextField.h"
#include "engine/ui/UiEvent.h"
#include "game/core/Item.h"
#include "game/core/ItemData.h"
#include "game/core/ItemType.h"
#include "game/core/LanguageDirectory.h"
#include "game/core/RareType.h"
#include "game/inventory/Slot.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class Inventory : public eng::Component {
public:
    // Stacks the inventory holds; amounts inside a stack do not count.
    static constexpr size_t kCapacity = 100;
    // Stack size of the debug give.
    static constexpr int32_t kGiveAmount = 10;
    // Digits 1 to 9 reach the first nine quick slots.
    static constexpr int kSlotKeys = 9;

    // The quick row; slot i has slotId i.
    std::vector<eng::Ref<Slot>> slots;
    // The selected quick slot; its stack is the item in the hand.
    eng::Ref<Slot> currentSlot;
    // The real player's character: the hand model goes under its descendant named "hand"; its
    // Animator (on it or below it, optional) plays the carry animation.
    eng::Ref<eng::GameObject> player;
    // The live inventory, always in sort order after any operation.
    std::vector<ItemDataPtr> items;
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
    // The debug give field.
    eng::Ref<eng::TextField> _inputField;
    LanguageDirectory _notEnoughSpace;

    // Interface wiring: the buttons that open and close the panel, and the debug give button.
    eng::Ref<eng::Button> _openButton;
    eng::Ref<eng::Button> _closeButton;
    eng::Ref<eng::Button> _giveButton;

    // --- instance operations
    // Adds by the stacking rules (seeds of one id merge; harvest and default items never do).
    // Never refuses for capacity: ask CheckInventoryFull or CheckFreeSlots first.
    void AddItem(const ItemDataPtr& newItem, bool needSave);
    void AddNewSeed(int32_t id, int32_t amount);
    // Uses up one unit; the last unit removes the entry and empties the hand.
    void SubstractionItem(const ItemDataPtr& itemData);
    // Removes a whole entry (and deselects whatever was held); saves and re-sorts when asked.
    void RemoveItem(const ItemDataPtr& itemData, bool updateInventory);
    void SaveInventory();
    // Selects a quick slot, or deselects it when it is the current one; out of range is ignored.
    void SelectSlot(int32_t slotId);
    // The next (+1) or previous (-1) shown quick slot becomes the held one.
    void StepSlot(int step);
    // A panel cell was chosen: its stack is held from the second quick slot.
    void SelectItemInInventory(const ItemDataPtr& itemData);
    // True (and the full message) at 100 stacks or more.
    bool CheckInventoryFull();
    // True when `count` more stacks fit; otherwise the not-enough-space message and false.
    bool CheckFreeSlots(int32_t count);
    std::string GetRareName(RareType rareType) const;
    // White for a rarity without a usable authored colour.
    eng::Color GetRareColor(RareType rareType) const;
    static ItemType DefineTypeItem(const Item* item);

    void OpenInventory(bool state);
    // The held-item caption: named and coloured for the held item, shown when `state` and the panel
    // is closed; hidden without a held catalogue item.
    void ShowTooltip(bool state);
    void EquipItem();
    // Rebuilds the panel cells from items.
    void UpdateInventory();
    // Fills the quick row from `list`; the selection is left as it is.
    void UpdateSlots(const std::vector<ItemDataPtr>& list);
    void SortingInventory();
    void LoadInventory();
    // The debug give: the field's whole number becomes a stack of 10 of that id.
    void Give();
    // What Give does for an id already read: a default stack of `amount` of `itemId`, saved.
    void GiveItem(int32_t itemId, int32_t amount);

    // The selected quick slot, whose stack is what the hand holds; null when nothing is held.
    Slot* Held() const { return currentSlot.get(); }
    // The hand attachment point of `player`, or null.
    eng::GameObject* Hand() const;
    eng::Animator* PlayerAnimator() const;
    // The caption as the player sees it: its plain text while shown, else "".
    std::string CaptionText() const;

    void OnCreate() override;
    void OnStart() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Inventory, (eng::Component),
                         (slots, player, rareColors, rareNames, _inventoryPanel, _slotPrefab, _slotContainer,
                          _tooltipPanel, _tooltipText, _rareColors, _inventoryFull, _inputField,
                          _notEnoughSpace, _openButton, _closeButton, _giveButton),
                         (), ())

private:
    // Fills _inventoryFull, _notEnoughSpace and rareNames from the text table where not authored.
    void FillTextsFromTable();
    void RemoveEntry(const ItemDataPtr& itemData);
    void DeselectCurrent();
    void SetTooltipShown(bool shown);
    void Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id, std::function<void()> action);
    void Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id);

    // A second inventory of the scene: it removes itself and does nothing meanwhile.
    bool duplicate_ = false;
    eng::ListenerId openListener_ = 0;
    eng::ListenerId closeListener_ = 0;
    eng::ListenerId giveListener_ = 0;
};

}  // namespace game
