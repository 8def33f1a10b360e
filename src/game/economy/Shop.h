#pragma once
// The seed shop (page "Shop"): seed rows with a restock countdown. The wallet tells it about every
// balance change so the prices show what the player can afford.
#include <vector>

#include <boost/describe/class.hpp>

#include "game/economy/FarmProduct.h"
#include "game/economy/ShopBase.h"

namespace game {

class Shop : public ShopBase {
public:
    static inline Shop* manager = nullptr;

    // In display order; at most as many as the document's saved seed stock holds.
    std::vector<eng::Ref<FarmProduct>> farmProducts;

    static eng::Color GetStockColor(bool notNull);
    static std::string GetNoStockText();

    // Applies the saved stock and countdown when there is one (saved timer > 0), else rolls afresh.
    void InitializationShop() override;
    void SaveShop() override;
    void UpdatePriceColor() override;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Shop, (ShopBase), (farmProducts), (), ())

protected:
    void RollAllRows() override;
    std::string RestockNotice() const override;
    void OnRestocked() override;
};

}  // namespace game
