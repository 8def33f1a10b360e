#pragma once
// One seed row of the seed shop. Its stock starts from the seed's defaultAmount and, when the
// seed's chance roll wins, takes a random amount in [minAmountInShop, maxAmountInShop).
#include <boost/describe/class.hpp>

#include "game/core/EntryRef.h"
#include "game/core/Seed.h"
#include "game/economy/ShopProduct.h"

namespace game {

class FarmProduct : public ShopProduct {
public:
    // Authored as the seed's catalogue id; looked up in the catalogue when used.
    EntryRef<Seed> seed;

    void SetData() override;
    // One seed for seed.price coins, into the inventory (which saves); may advance the tutorial.
    void Buy() override;

    Seed* SeedEntry() const;
    Item* ProductItem() const override;
    int32_t Price() const override;

    BOOST_DESCRIBE_CLASS(FarmProduct, (ShopProduct), (seed), (), ())

protected:
    eng::Color StockColor(bool notNull) const override;
    std::string NoStockText() const override;
    bool RollsAtStart() const override;
};

}  // namespace game
