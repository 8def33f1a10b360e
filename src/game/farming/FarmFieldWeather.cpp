/*
 * Passes weather effects on to the pricing in the scene's session and to the scene's plants,
 * keeping no value itself. Without a HarvestPricing in the session, setting the multiplier does
 * nothing and reading it gives 0.
 */
#include "game/farming/FarmFieldWeather.h"

#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/economy/HarvestPricing.h"
#include "game/farming/VegetableBase.h"

namespace game {

void FarmFieldWeather::SetStockMultiply(int32_t multiply) {
    if (auto* pricing = Session::Of(scene_).Get<HarvestPricing>()) pricing->SetStockMultiplyPrice(multiply);
}

int32_t FarmFieldWeather::StockMultiply() const {
    const auto* pricing = Session::Of(scene_).Get<HarvestPricing>();
    return pricing ? pricing->stockMultiply : 0;
}

void FarmFieldWeather::AddFastGrowthToAll(float seconds) {
    for (VegetableBase* vegetable : scene_.FindObjectsOfType<VegetableBase>())
        vegetable->AddFastGrowth(seconds);
}

}  // namespace game
