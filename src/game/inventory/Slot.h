#pragma once
// One cell that shows an inventory stack: a quick slot of the row the number keys select, or a cell
// of the inventory panel. It shows the item's icon and a short line (the count, or the weight of a
// harvested vegetable), swaps its background when selected, and forwards a click to the inventory.
// A Button on the same object is wired to Select, PointerEvents on it to TargetStatus, when created.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/assets/Sprite.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "game/core/Item.h"
#include "game/core/ItemData.h"

namespace game {

class Slot : public eng::Component {
public:
    // The position in the quick row (equals the index there); unused on panel cells.
    int32_t slotId = 0;
    bool isSelected = false;
    // The stack shown: the inventory's own record, not a copy.
    ItemDataPtr itemData;
    // The catalogue entry of itemData.itemId; owned by the catalogue.
    Item* item = nullptr;

    // The background, taken from this object when it is created.
    eng::Ref<eng::Image> _slotImage;
    eng::Ref<eng::Image> _iconView;
    eng::Ref<eng::Label> _mainInformation;
    eng::Sprite _slotDefault;
    eng::Sprite _slotSelected;
    // Set on panel cells, clear on quick slots: decides what a click does.
    bool _notAction = false;

    void SetData(ItemDataPtr itemData);
    // Shows nothing; the background stays as it is.
    void Clear();
    void SetSelect(bool select);
    void UpdateSlotView();
    // The click: a quick slot selects (or deselects) itself, a panel cell hands its stack to the hand.
    void Select();
    // Pointer over the slot (false) or gone (true): pauses the field pointer actions meanwhile.
    void TargetStatus(bool state);

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Slot, (eng::Component),
                         (slotId, _iconView, _mainInformation, _slotDefault, _slotSelected, _notAction), (),
                         ())

private:
    eng::Ref<eng::Button> button_;
    eng::Ref<eng::PointerEvents> pointer_;
    eng::ListenerId clickListener_ = 0;
    eng::ListenerId enterListener_ = 0;
    eng::ListenerId exitListener_ = 0;
};

}  // namespace game
