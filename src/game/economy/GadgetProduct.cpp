/*
 * Implements a gadget row's stock roll and purchase, with the item resolved from the catalogue on
 * demand. Unlike a seed row, it holds its own chance and stock limits and sells an item of any
 * kind.
 */
#include "game/economy/GadgetProduct.h"

#include <memory>

#include "engine/core/Random.h"
#include "game/audio/UISound.h"
#include "game/core/ItemData.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/economy/ShopGadget.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/Inventory.h"

namespace game {

Item* GadgetProduct::ProductItem() const {
    if (item.entry) return item.entry;
    if (!item.named()) return nullptr;
    return ItemsManager::GetItemById(Session::Of(*this), item.id);
}

int32_t GadgetProduct::Price() const {
    const Item* entry = ProductItem();
    return entry ? entry->mainPrice : 0;
}

eng::Color GadgetProduct::StockColor(bool notNull) const {
    const ShopGadget* shop = Session::Of(*this).Get<ShopGadget>();
    return shop ? shop->GetStockColor(notNull) : eng::Color::White();
}

std::string GadgetProduct::NoStockText() const {
    const ShopGadget* shop = Session::Of(*this).Get<ShopGadget>();
    return shop ? shop->GetNoStockText() : std::string();
}

void GadgetProduct::SetData() {
    // Starting from 0 means a lost roll leaves the row out of stock, whatever it held before.
    amount = 0;
    if (eng::Random::Range(0.f, 100.f) <= static_cast<float>(chanceAppearingInShop))
        amount = eng::Random::Range(valueInShop.min, valueInShop.max);
    UpdateUI();
}

void GadgetProduct::Buy() {
    const Item* entry = ProductItem();
    if (!entry || amount <= 0) return;
    ValueSystem* wallet = Session::Of(*this).Get<ValueSystem>();
    // Coins are taken only once the item and stock are known to be there; if the wallet refuses,
    // nothing has changed yet.
    if (!wallet || !wallet->SubstractionBalance(entry->mainPrice, ValueType::Coin)) return;
    auto record = std::make_shared<ItemData>();
    record->itemId = entry->id;
    // One purchase costs mainPrice once and uses one unit of stock, however many units it hands
    // over. With buyAmount 5 and stock 3, the inventory is given 5 and the stock drops to 2.
    record->amount = buyAmount;
    record->isNull = false;
    --amount;
    if (auto* inventory = Session::Of(*this).Get<Inventory>()) inventory->AddItem(record, true);
    UpdateUI();
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayBuy(false);
    if (auto* shop = Session::Of(*this).Get<ShopGadget>()) shop->SaveShop();
}

}  // namespace game
