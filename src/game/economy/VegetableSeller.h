#pragma once
// The vegetable seller: using it speaks the greeting, which opens the sale page
// "VegetableSellerInterface". The page's four buttons ask the price of the held vegetable or of the
// whole harvest, or sell them; the seller speaks the answer. The harvest pricing prices and sells.
#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/core/HarvestedVegetable.h"
#include "game/core/LanguageDirectory.h"
#include "game/interaction/Interaction.h"
#include "game/ui/AnimateText.h"

namespace game {

class HarvestPricing;

class VegetableSeller : public Interaction {
public:
    eng::Ref<AnimateText> _animateText;
    // Put before the price of the whole harvest.
    LanguageDirectory _findpriceInventory;
    // Put before the price of the held vegetable.
    LanguageDirectory _findPriceActiveItem;
    LanguageDirectory _itCantBeSold;
    LanguageDirectory _handEmpty;
    LanguageDirectory _inventoryEmpty;

    // The sale page's buttons, wired to the four operations below when the seller is created.
    eng::Ref<eng::Button> _findPriceActiveItemButton;
    eng::Ref<eng::Button> _findPriceInventoryButton;
    eng::Ref<eng::Button> _sellActiveItemButton;
    eng::Ref<eng::Button> _sellAllItemsButton;

    void Action() override;
    void Exit() override;
    void DialogEnd() override;

    void FindPriceActiveItem();
    void FindPriceInventory();
    void SellActiveItem();
    void SellAllItems();

    // "<label> <color=yellow>125</color>$".
    static std::string PriceLine(const std::string& label, int32_t amount);

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(VegetableSeller, (Interaction),
                         (_animateText, _findpriceInventory, _findPriceActiveItem, _itCantBeSold, _handEmpty,
                          _inventoryEmpty, _findPriceActiveItemButton, _findPriceInventoryButton,
                          _sellActiveItemButton, _sellAllItemsButton),
                         (), ())

private:
    // The held harvested vegetable; otherwise speaks why there is none and returns null.
    HarvestedVegetablePtr HeldHarvest();
    // The scene's pricing, or null; prices are 0 without it.
    HarvestPricing* Pricing() const;
    int32_t PriceOf(const HarvestedVegetablePtr& harvest) const;
    int32_t PriceOfAll() const;
    void Speak(const std::string& text);
    void Wire(eng::Ref<eng::Button>& button, eng::ListenerId& id, void (VegetableSeller::*op)());
    void Unwire(eng::Ref<eng::Button>& button, eng::ListenerId& id);

    eng::ListenerId listeners_[4] = {0, 0, 0, 0};
    // A paid sale closed the page: the end of its spoken line leaves it closed (the player is done).
    bool keepClosed_ = false;
};

}  // namespace game
