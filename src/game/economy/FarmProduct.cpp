/*
 * Implements a seed row's stock roll and purchase. The seed is resolved through the catalogue on
 * demand, and price, stock and purchase all start from that lookup. Colours and the no-stock text
 * come from the Shop found in the session, with plain defaults when there is none.
 */
#include "game/economy/FarmProduct.h"

#include <memory>

#include "engine/core/Random.h"
#include "game/audio/UISound.h"
#include "game/core/ItemsManager.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/economy/Shop.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/ui/Tutorial.h"

namespace game {

namespace {
// The tutorial's first step is buying a seed of this id.
constexpr int32_t kTutorialSeedId = 1;
}  // namespace

// An entry already resolved wins over the catalogue lookup. The cast yields null when the id
// belongs to an item that isn't a seed, so callers must check.
Seed* FarmProduct::SeedEntry() const {
    if (seed.entry) return seed.entry;
    if (!seed.named()) return nullptr;
    return dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(*this), seed.id));
}

Item* FarmProduct::ProductItem() const {
    return SeedEntry();
}

int32_t FarmProduct::Price() const {
    const Seed* s = SeedEntry();
    return s ? s->price : 0;
}

eng::Color FarmProduct::StockColor(bool notNull) const {
    const Shop* shop = Session::Of(*this).Get<Shop>();
    return shop ? shop->GetStockColor(notNull) : eng::Color::White();
}

std::string FarmProduct::NoStockText() const {
    const Shop* shop = Session::Of(*this).Get<Shop>();
    return shop ? shop->GetNoStockText() : std::string();
}

// A saved timer above zero means the shop's period is still running, so the row does not roll
// anew. Without a save it does.
bool FarmProduct::RollsAtStart() const {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    return !saves || saves->Save.playerData.purchased.defaultShopTimer <= 0.f;
}

void FarmProduct::SetData() {
    const Seed* s = SeedEntry();
    if (!s) return;
    amount = s->defaultAmount;
    // A chance of 30 wins about 30 rolls in 100. With limits 2 and 5 a win gives 2, 3 or 4; a loss
    // keeps defaultAmount.
    if (eng::Random::Range(0.f, 100.f) <= s->chanceAppearingInShop)
        amount = eng::Random::Range(s->minAmountInShop, s->maxAmountInShop);
    UpdateUI();
}

void FarmProduct::Buy() {
    const Seed* s = SeedEntry();
    if (!s || amount <= 0) return;
    ValueSystem* wallet = Session::Of(*this).Get<ValueSystem>();
    // The payment comes after the seed and stock checks and before any change, so a refused
    // payment leaves stock and inventory untouched.
    if (!wallet || !wallet->SubstractionBalance(s->price, ValueType::Coin)) return;
    auto record = std::make_shared<SeedData>();
    record->itemId = s->id;
    record->amount = 1;
    record->isSeed = true;
    record->isNull = false;
    --amount;
    if (auto* inventory = Session::Of(*this).Get<Inventory>()) inventory->AddItem(record, true);
    UpdateUI();
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayBuy(false);
    auto* tutorial = Session::Of(*this).Get<Tutorial>();
    const Saves* saves = Session::Of(*this).Get<Saves>();
    if (saves && saves->Save.playerData.trainingState == 0 && s->id == kTutorialSeedId && tutorial)
        tutorial->NextStep();
    // Saved last, once the stock has been lowered.
    if (auto* shop = Session::Of(*this).Get<Shop>()) shop->SaveShop();
}

}  // namespace game
