#include "game/economy/Shop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/Texts.h"
#include "game/persistence/Saves.h"

namespace game {

void Shop::OnCreate() {
    manager = this;
}

void Shop::OnDestroy() {
    if (manager == this) manager = nullptr;
}

eng::Color Shop::GetStockColor(bool notNull) {
    return manager ? manager->_GetStockColor(notNull) : eng::Color::White();
}

std::string Shop::GetNoStockText() {
    return manager ? manager->_GetNoStockText() : std::string();
}

void Shop::InitializationShop() {
    const save::Purchased* saved = Saves::Instance ? &Saves::Instance->Save.playerData.purchased : nullptr;
    if (saved && saved->defaultShopTimer > 0.f) {
        // A saved countdown longer than a whole period cannot come from this shop; keep it in range.
        currentTime = std::min(saved->defaultShopTimer, initialTime);
        for (size_t i = 0; i < farmProducts.size(); ++i) {
            FarmProduct* row = farmProducts[i].get();
            if (!row) continue;
            if (i < saved->amountsSeed.size()) {
                row->amount = saved->amountsSeed[i];
                row->UpdateUI();
            } else {
                row->SetData();  // no saved stock for this row
            }
        }
        return;
    }
    RollAllRows();
    currentTime = initialTime;
    UpdateTimerDisplay();
    isRunning = true;
}

void Shop::SaveShop() {
    if (!Saves::Instance) return;
    save::Purchased& saved = Saves::Instance->Save.playerData.purchased;
    saved.defaultShopTimer = currentTime;
    for (size_t i = 0; i < farmProducts.size() && i < saved.amountsSeed.size(); ++i) {
        if (const FarmProduct* row = farmProducts[i].get()) saved.amountsSeed[i] = row->amount;
    }
}

void Shop::UpdatePriceColor() {
    for (const auto& ref : farmProducts) {
        if (FarmProduct* row = ref.get()) row->CheckPriceColor();
    }
}

void Shop::RollAllRows() {
    for (const auto& ref : farmProducts) {
        if (FarmProduct* row = ref.get()) row->SetData();
    }
}

std::string Shop::RestockNotice() const {
    return Texts::Read("shop.seed.restocked");
}

void Shop::OnRestocked() {
    eng::Log::Info("[Shop] seed stock renewed");
}

}  // namespace game
