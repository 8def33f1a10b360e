#pragma once
// The seed shop (page "Shop"): seed rows with a restock countdown. The wallet tells it about every
// balance change so the prices show what the player can afford.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/economy/FarmProduct.h"
#include "game/economy/ShopOf.h"

namespace game {

class Shop;
using SeedShopBase = ShopOf<Shop, FarmProduct>;
extern template class ShopOf<Shop, FarmProduct>;

class Shop : public SeedShopBase {
public:
    // In display order; at most as many as the document's saved seed stock holds.
    std::vector<eng::Ref<FarmProduct>> farmProducts;

    static std::vector<eng::Ref<FarmProduct>>& Rows(Shop& shop) { return shop.farmProducts; }
    static float& SavedTimer(save::Purchased& saved) { return saved.defaultShopTimer; }
    static auto& SavedStock(save::Purchased& saved) { return saved.amountsSeed; }

    BOOST_DESCRIBE_CLASS(Shop, (SeedShopBase), (farmProducts), (), ())

protected:
    std::string RestockNotice() const override;
    void OnRestocked() override;
};

}  // namespace game
