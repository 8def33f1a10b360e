/*
 * Drives one shop row: its widgets, its stock display and its buy button. At start
 * InitializationProduct fills the row from the catalogue entry and may roll the stock. UpdateUI
 * redraws everything that depends on amount, whereas CheckPriceColor only re-colours the price
 * after a balance change. What is sold, its price and the purchase itself come from the derived
 * row.
 */
#include "game/economy/ShopProduct.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/Item.h"
#include "game/core/Session.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/InventoryView.h"

namespace game {

void ShopProduct::OnCreate() {
    // The listener captures this, so its id is kept for OnDestroy to remove it before the row goes
    // away.
    if (eng::Button* button = _buyButton.get()) buyListener_ = button->onClick.Add([this] { Buy(); });
}

void ShopProduct::OnStart() {
    InitializationProduct();
    CheckPriceColor();
}

void ShopProduct::OnDestroy() {
    // An id of 0 means nothing was registered, as when the row has no button.
    if (eng::Button* button = _buyButton.get(); button && buyListener_) button->onClick.Remove(buyListener_);
    buyListener_ = 0;
}

void ShopProduct::InitializationProduct() {
    const Item* item = ProductItem();
    // Without an entry the widgets keep their authored content and no stock is rolled here.
    if (!item) {
        eng::Log::Info("[Shop] row '{}' has no catalogue entry", gameObject().name());
        return;
    }
    if (eng::Image* icon = _icon.get()) icon->sprite = eng::Sprite{item->icon};
    if (eng::Label* name = _name.get())
        name->SetText(Session::Of(*this).ReadLanguageDirectory(item->itemName));
    const InventoryView* inventory = Session::Of(*this).Get<InventoryView>();
    if (eng::Image* badge = _rareImage.get())
        badge->SetColor(inventory ? inventory->GetRareColor(item->rareType) : eng::Color::White());
    if (eng::Label* rarity = _rareText.get())
        rarity->SetText(inventory ? inventory->GetRareName(item->rareType) : std::string());
    if (RollsAtStart()) SetData();
}

bool ShopProduct::Affordable() const {
    // A balance equal to the price is enough.
    return ValueSystem::Balance(Session::Of(*this)) >= Price();
}

void ShopProduct::CheckPriceColor() {
    // A sold-out row shows the sold-out text in the unaffordable colour, which a richer balance
    // must not change.
    if (amount <= 0) return;
    eng::Log::Info("[Shop] price colour of '{}' checked", gameObject().name());
    if (eng::Label* price = _price.get()) price->SetColor(StockColor(Affordable()));
}

void ShopProduct::UpdateUI() {
    if (eng::Label* price = _price.get()) {
        if (amount <= 0) {
            price->SetColor(StockColor(false));
            price->SetText(NoStockText());
        } else {
            price->SetColor(StockColor(Affordable()));
            price->SetText(ValueSystem::FormatMoney(Price()));
        }
    }
    // Written in both cases, so a sold-out row reads X0.
    if (eng::Label* stock = _stock.get()) stock->SetText("X" + std::to_string(amount));
    // A sold-out row's cart is drawn as disabled, so it never looks like a purchase waiting.
    if (eng::Button* buy = _buyButton.get()) buy->interactable = amount > 0;
}

std::string ShopProduct::PriceText() const {
    const eng::Label* price = _price.get();
    return price ? price->text() : std::string();
}

}  // namespace game
