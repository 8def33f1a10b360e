#pragma once
// The gadget shop (page "ShopGadget"): the seed shop's twin for sprinklers and tools. It is not told
// about balance changes; its UpdatePriceColor is for the interface.
#include <vector>

#include <boost/describe/class.hpp>

#include "game/economy/GadgetProduct.h"
#include "game/economy/ShopBase.h"

namespace game {

class ShopGadget : public ShopBase {
public:
    static inline ShopGadget* manager = nullptr;

    std::vector<eng::Ref<GadgetProduct>> gadgetProducts;

    static eng::Color GetStockColor(bool notNull);
    static std::string GetNoStockText();

    void InitializationShop() override;
    void SaveShop() override;
    void UpdatePriceColor() override;

    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ShopGadget, (ShopBase), (gadgetProducts), (), ())

protected:
    void RollAllRows() override;
    std::string RestockNotice() const override;
};

}  // namespace game
