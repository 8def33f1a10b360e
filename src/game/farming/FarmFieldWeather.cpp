/*
 * Holds no state of its own: the sale bonus is written to and read from Farm::manager, and the
 * growth boost looks up its plants anew at each call. With no farm, a set bonus is lost and reads
 * as 0.
 */
#include "game/farming/FarmFieldWeather.h"

#include "engine/core/Scene.h"
#include "game/farming/Farm.h"
#include "game/farming/VegetableBase.h"

namespace game {

FarmFieldWeather& FarmFieldWeather::Instance() {
    static FarmFieldWeather instance;
    return instance;
}

void FarmFieldWeather::SetStockMultiply(int32_t multiply) {
    if (Farm::manager) Farm::manager->SetStockMultiplyPrice(multiply);
}

int32_t FarmFieldWeather::StockMultiply() const {
    return Farm::manager ? Farm::manager->stockMultiply : 0;
}

void FarmFieldWeather::AddFastGrowthToAll(float seconds) {
    const eng::Scene* scene = eng::Scene::Current();
    if (!scene) return;
    for (VegetableBase* vegetable : scene->FindObjectsOfType<VegetableBase>())
        vegetable->AddFastGrowth(seconds);
}

}  // namespace game
