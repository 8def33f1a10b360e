/*
 * Supplies the notice text that ShopBase::TimerFinished shows after a gadget restock.
 */
#include "game/economy/ShopGadget.h"

#include "game/core/Session.h"

namespace game {

std::string ShopGadget::RestockNotice() const {
    return Session::Of(*this).ReadText("shop.gadget.restocked");
}

}  // namespace game
