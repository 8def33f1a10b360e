/*
 * Supplies the seed shop's notice text and log line, which ShopBase::TimerFinished asks for after
 * rolling the rows.
 */
#include "game/economy/Shop.h"

#include "engine/core/Log.h"
#include "game/core/Session.h"

namespace game {

std::string Shop::RestockNotice() const {
    return Session::Of(*this).ReadText("shop.seed.restocked");
}

void Shop::OnRestocked() {
    eng::Log::Info("[Shop] seed stock renewed");
}

}  // namespace game
