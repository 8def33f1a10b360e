#include "game/economy/ShopGadget.h"

#include <algorithm>

#include "game/core/Texts.h"
#include "game/persistence/Saves.h"

namespace game {

void ShopGadget::OnCreate() {
    manager = this;
}

void ShopGadget::OnDestroy() {
    if (manager == this) manager = nullptr;
}

eng::Color ShopGadget::GetStockColor(bool notNull) {
    return manager ? manager->_GetStockColor(notNull) : eng::Color::White();
}

std::string ShopGadget::GetNoStockText() {
    return manager ? manager->_GetNoStockText() : std::string();
}

void ShopGadget::InitializationShop() {
    const save::Purchased* saved = Saves::Instance ? &Saves::Instance->Save.playerData.purchased : nullptr;
    if (saved && saved->gadgetsShopTimer > 0.f) {
        currentTime = std::min(saved->gadgetsShopTimer, initialTime);
        for (size_t i = 0; i < gadgetProducts.size(); ++i) {
            GadgetProduct* row = gadgetProducts[i].get();
            if (!row) continue;
            if (i < saved->amountsGadgets.size()) {
                row->amount = saved->amountsGadgets[i];
                row->UpdateUI();
            } else {
                row->SetData();
            }
        }
        return;
    }
    RollAllRows();
    currentTime = initialTime;
    UpdateTimerDisplay();
    isRunning = true;
}

void ShopGadget::SaveShop() {
    if (!Saves::Instance) return;
    save::Purchased& saved = Saves::Instance->Save.playerData.purchased;
    saved.gadgetsShopTimer = currentTime;
    for (size_t i = 0; i < gadgetProducts.size() && i < saved.amountsGadgets.size(); ++i) {
        if (const GadgetProduct* row = gadgetProducts[i].get()) saved.amountsGadgets[i] = row->amount;
    }
}

void ShopGadget::UpdatePriceColor() {
    for (const auto& ref : gadgetProducts) {
        if (GadgetProduct* row = ref.get()) row->CheckPriceColor();
    }
}

void ShopGadget::RollAllRows() {
    for (const auto& ref : gadgetProducts) {
        if (GadgetProduct* row = ref.get()) row->SetData();
    }
}

std::string ShopGadget::RestockNotice() const {
    return Texts::Read("shop.gadget.restocked");
}

}  // namespace game
