/*
 * Prices harvest records and sells them for coins. The inventory supplies the records, the item
 * catalogue the base price and the save document the bought factor. A sale credits ValueSystem,
 * removes the record and may move the tutorial on. Single sales and the sell-all both go through
 * SellHarvest, so they share one price rule. Services fetched with Get may be absent, and then
 * only their own step is skipped.
 */
#include "game/economy/HarvestPricing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/core/Vegetable.h"
#include "game/economy/ValueSystem.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/ui/Tutorial.h"

namespace game {

namespace {

// The tutorial step that waits for the first sale.
constexpr int kSaleStep = 3;

// Returns a separate list of shared pointers, so SellAllHarvest can remove items from the
// inventory while walking the result. Items of other types are passed over, and a null inventory
// gives an empty list.
std::vector<HarvestedVegetablePtr> CollectHarvest(const Inventory* inventory) {
    std::vector<HarvestedVegetablePtr> out;
    if (!inventory) return out;
    for (const auto& item : inventory->items) {
        if (auto harvested = std::dynamic_pointer_cast<HarvestedVegetable>(item)) {
            eng::Log::Info("farm: harvest {} of {:.2f} kg", harvested->itemId, harvested->weight);
            out.push_back(std::move(harvested));
        }
    }
    return out;
}

}  // namespace

void HarvestPricing::OnCreate() {
    Session::Of(*this).Attach(*this);
}

void HarvestPricing::OnDestroy() {
    Session::Of(*this).Detach(*this);
}

int32_t HarvestPricing::GetPriceHarvest(const HarvestedVegetable& harvestedVegetable) const {
    const Saves* saves = Session::Of(*this).Get<Saves>();
    const save::Purchased* bought = saves ? &saves->Save.playerData.purchased : nullptr;
    int32_t m = (bought ? bought->multiplySell : 1) + stockMultiply;
    // The rare factors replace the bought and stock factor instead of multiplying it. Rainbow is
    // tested last, so it wins when both flags are set.
    if (harvestedVegetable.isGold) m = multiplySalePrice_gold;
    if (harvestedVegetable.isRainbow) m = multiplySalePrice_rainbow;

    const auto* entry = dynamic_cast<const Vegetable*>(
        ItemsManager::GetItemById(Session::Of(*this), harvestedVegetable.itemId));
    const int32_t base = entry ? entry->salePrice : 0;

    // For example, sale price 100, weight 0.5 and factor 1 + 2 give 100 * 1.5 * 3 = 450. Without a
    // catalogue entry the base, and so the price, is 0.
    const float price = static_cast<float>(base) * (harvestedVegetable.weight + 1.f) * static_cast<float>(m);
    // Halfway values go to the even neighbour (the default rounding mode); a price beyond the coin
    // range is held at its edge rather than wrapping.
    const float rounded = std::nearbyint(price);
    // Only NaN differs from itself. Both range checks below would be false for it, and casting it
    // to an integer is undefined.
    if (!(rounded == rounded)) return 0;
    // 2147483520 is the largest float below 2^31, so from here up the result is pinned to the
    // int32 maximum.
    if (rounded >= 2147483520.f) return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

int32_t HarvestPricing::GetPriceHarvest(const HarvestedVegetablePtr& harvestedVegetable) const {
    return harvestedVegetable ? GetPriceHarvest(*harvestedVegetable) : 0;
}

int32_t HarvestPricing::GetPriceAllHarvests() const {
    // Summed in 64 bits, so several prices near the int32 limit are clamped at the end rather than
    // overflowing on the way.
    int64_t sum = 0;
    for (const auto& harvested : CollectHarvest(Session::Of(*this).Get<Inventory>()))
        sum += GetPriceHarvest(*harvested);
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void HarvestPricing::SellHarvest(const HarvestedVegetablePtr& harvestedVegetable, bool needUpdateInventory) {
    if (!harvestedVegetable) return;
    const int32_t price = GetPriceHarvest(*harvestedVegetable);
    eng::Log::Info("farm: selling {} for {}$", harvestedVegetable->itemId, price);
    Session& session = Session::Of(*this);
    if (auto* wallet = session.Get<ValueSystem>()) wallet->AddBalance(price, ValueType::Coin);
    Inventory* inventory = session.Get<Inventory>();
    if (inventory) inventory->RemoveItem(harvestedVegetable, needUpdateInventory);
    const Saves* saves = session.Get<Saves>();
    if (auto* tutorial = session.Get<Tutorial>();
        saves && saves->Save.playerData.trainingState == kSaleStep && tutorial)
        tutorial->NextStep();
    if (needUpdateInventory && inventory) inventory->SaveInventory();
}

void HarvestPricing::SellAllHarvest() {
    Inventory* inventory = Session::Of(*this).Get<Inventory>();
    // Passing false puts off the inventory save in SellHarvest; sorting and saving then happen
    // once, after the loop.
    for (const auto& harvested : CollectHarvest(inventory)) SellHarvest(harvested, false);
    if (inventory) {
        inventory->SortingInventory();
        inventory->SaveInventory();
    }
}

void HarvestPricing::SetStockMultiplyPrice(int _multiply) {
    stockMultiply = _multiply;
}

}  // namespace game
