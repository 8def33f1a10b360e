/*
 * Supplies the gadget shop's restock notice, looked up by text key.
 */
#include "game/economy/ShopGadget.h"

#include "game/core/Texts.h"

namespace game {

std::string ShopGadget::RestockNotice() const {
    return Texts::Read("shop.gadget.restocked");
}

}  // namespace game
