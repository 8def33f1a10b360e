#pragma once
// What the vegetable seller asks of the farm: the farm prices harvests by its stock multiplier and
// sells them into the wallet. The farm sits above the economy, so the seller reaches it through this.
#include <cstdint>

#include "game/core/HarvestedVegetable.h"

namespace game {

class HarvestMarket {
public:
    // The farm, while it exists.
    static inline HarvestMarket* current = nullptr;

    virtual int32_t GetPriceHarvest(const HarvestedVegetablePtr& harvestedVegetable) const = 0;
    virtual int32_t GetPriceAllHarvests() const = 0;
    virtual void SellHarvest(const HarvestedVegetablePtr& harvestedVegetable, bool needUpdateInventory) = 0;
    virtual void SellAllHarvest() = 0;

protected:
    ~HarvestMarket() = default;
};

}  // namespace game
