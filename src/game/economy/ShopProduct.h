#pragma once
// What a seed row and a gadget row share: the widgets, the stock, the buy button, and the display
// rules (sold out: the shop's sold-out text in the unaffordable colour; else the price coloured by
// what the balance affords; the stock as "X7").
#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"

namespace game {

class Item;

class ShopProduct : public eng::Component {
public:
    eng::Ref<eng::Image> _icon;
    eng::Ref<eng::Label> _name;
    eng::Ref<eng::Label> _stock;
    eng::Ref<eng::Label> _price;
    eng::Ref<eng::Image> _rareImage;
    eng::Ref<eng::Label> _rareText;
    // Pressing it buys one purchase of the row.
    eng::Ref<eng::Button> _buyButton;
    int32_t amount = 0;

    // Shows the entry's icon, name and rarity; rolls the stock when the row's rule says so.
    void InitializationProduct();
    // Only while in stock: re-colours the price by what the balance affords.
    void CheckPriceColor();
    void UpdateUI();
    // Rolls the stock.
    virtual void SetData() = 0;
    virtual void Buy() = 0;

    // The catalogue entry sold here (null when the row has none).
    virtual Item* ProductItem() const = 0;
    // Coins one purchase costs.
    virtual int32_t Price() const = 0;

    // The price text as shown now ("" without a price label).
    std::string PriceText() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ShopProduct, (eng::Component),
                         (_icon, _name, _stock, _price, _rareImage, _rareText, _buyButton, amount), (), ())

protected:
    virtual eng::Color StockColor(bool notNull) const = 0;
    virtual std::string NoStockText() const = 0;
    // Whether InitializationProduct rolls the stock.
    virtual bool RollsAtStart() const = 0;
    bool Affordable() const;

private:
    eng::ListenerId buyListener_ = 0;
};

}  // namespace game
