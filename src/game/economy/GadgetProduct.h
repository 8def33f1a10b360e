#pragma once
// One row of the gadget shop. Its stock starts from 0 and, when the row's chance roll wins, takes a
// random amount in [valueInShop.min, valueInShop.max). A purchase gives buyAmount units.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "game/core/EntryRef.h"
#include "game/core/Item.h"
#include "game/economy/MinMaxInt.h"
#include "game/economy/ShopProduct.h"

namespace game {

class GadgetProduct : public ShopProduct {
public:
    // Authored as the entry's catalogue id; looked up in the catalogue when used.
    EntryRef<Item> item;
    int32_t buyAmount = 1;
    int32_t chanceAppearingInShop = 0;  // percent
    MinMaxInt valueInShop;

    void SetData() override;
    void Buy() override;

    Item* ProductItem() const override;
    int32_t Price() const override;

    BOOST_DESCRIBE_CLASS(GadgetProduct, (ShopProduct), (item, buyAmount, chanceAppearingInShop, valueInShop),
                         (), ())

protected:
    eng::Color StockColor(bool notNull) const override;
    std::string NoStockText() const override;
    bool RollsAtStart() const override { return true; }
};

}  // namespace game
