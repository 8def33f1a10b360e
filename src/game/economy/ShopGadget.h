#pragma once
// The gadget shop (page "ShopGadget"): the seed shop's twin for sprinklers and tools. It is not told
// about balance changes; its UpdatePriceColor is for the interface.
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "game/economy/GadgetProduct.h"
#include "game/economy/ShopOf.h"

namespace game {

class ShopGadget;
using GadgetShopBase = ShopOf<ShopGadget, GadgetProduct>;
extern template class ShopOf<ShopGadget, GadgetProduct>;

class ShopGadget : public GadgetShopBase {
public:
    std::vector<eng::Ref<GadgetProduct>> gadgetProducts;

    static std::vector<eng::Ref<GadgetProduct>>& Rows(ShopGadget& shop) { return shop.gadgetProducts; }
    static float& SavedTimer(save::Purchased& saved) { return saved.gadgetsShopTimer; }
    static auto& SavedStock(save::Purchased& saved) { return saved.amountsGadgets; }

    BOOST_DESCRIBE_CLASS(ShopGadget, (GadgetShopBase), (gadgetProducts), (), ())

protected:
    std::string RestockNotice() const override;
};

}  // namespace game
