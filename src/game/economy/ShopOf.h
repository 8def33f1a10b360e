#pragma once
// One shop of rows of one kind: the seed shop (Shop, rows FarmProduct) and the gadget shop
// (ShopGadget, rows GadgetProduct) are this with their own rows, save fields and texts. `Self` names
// its rows (Rows), where its countdown and stock are saved (SavedTimer, SavedStock) and its notice.
#include <algorithm>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "game/economy/ShopBase.h"
#include "game/persistence/SaveDocument.h"

namespace game {

template <class Self, class Row>
class ShopOf : public ShopBase {
public:
    // Applies the saved stock and countdown when there is one (saved timer > 0), else rolls afresh.
    void InitializationShop() override;
    void SaveShop() override;
    void UpdatePriceColor() override;

    // The shop of this kind is found through the scene's session.
    void OnCreate() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(ShopOf, (ShopBase), (), (), ())

protected:
    void RollAllRows() override;

private:
    std::vector<eng::Ref<Row>>& rows() { return Self::Rows(static_cast<Self&>(*this)); }
};

}  // namespace game
