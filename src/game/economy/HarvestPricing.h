#pragma once
// What harvest fetches and the sale itself: a price is the catalogue's sale price times the weight
// plus one times a factor (the bought sale factor plus the weather's stock bonus for an ordinary
// specimen, the authored gold or rainbow factor for a rare one). Selling pays the wallet and takes
// the record out of the inventory; the seller asks here, and nothing here asks the field.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "game/core/HarvestedVegetable.h"

namespace game {

class HarvestPricing : public eng::Component {
public:
    int32_t multiplySalePrice_gold = 1;
    int32_t multiplySalePrice_rainbow = 1;
    // Added to the bought sale factor for a normal specimen; the weather sets it (2 in a blood night).
    int32_t stockMultiply = 0;

    int32_t GetPriceHarvest(const HarvestedVegetable& harvestedVegetable) const;
    int32_t GetPriceHarvest(const HarvestedVegetablePtr& harvestedVegetable) const;
    // Every harvest record in the inventory, summed and held within the coin range.
    int32_t GetPriceAllHarvests() const;
    void SellHarvest(const HarvestedVegetablePtr& harvestedVegetable, bool needUpdateInventory);
    void SellAllHarvest();
    void SetStockMultiplyPrice(int _multiply);

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(HarvestPricing, (eng::Component),
                         (multiplySalePrice_gold, multiplySalePrice_rainbow, stockMultiply), (), ())
};

}  // namespace game
