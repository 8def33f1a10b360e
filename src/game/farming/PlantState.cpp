/*
 * Copies the scene's plants into plain records for the console, nesting each plant's fruits inside
 * its own entry.
 */
#include "game/farming/PlantState.h"

#include "engine/core/Scene.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"

namespace game {

namespace {

// An object without vegetableData still gets its name and flags; the item fields keep their zero
// and false defaults.
void Fill(FruitState& out, const VegetableBase& base) {
    out.object = base.gameObject().name();
    out.isGrown = base.isGrown;
    out.canInteraction = base.canInteraction;
    if (const auto& d = base.vegetableData) {
        out.itemId = d->itemId;
        out.progress = d->progress;
        out.weight = d->weight;
        out.isBig = d->isBig;
        out.isGold = d->isGold;
        out.isRainbow = d->isRainbow;
    }
}

}  // namespace

std::vector<PlantState> PlantState::Collect() {
    std::vector<PlantState> plants;
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return plants;
    for (VegetableBase* base : scene->FindObjectsOfType<VegetableBase>(true)) {
        // Only bases without a parent become entries; fruits are reached below through their
        // plant's view.
        if (base->parent || !base->vegetableData) continue;
        PlantState& plant = plants.emplace_back();
        Fill(plant, *base);
        if (!base->_vegetableView) continue;
        for (const FetusPoint& point : base->_vegetableView->fetusPoints) {
            // A fruit point may be empty or hold an object that is no longer alive; both are left
            // out.
            if (VegetableBase* fruit = point.fetusBase.get(); fruit && fruit->gameObject().alive()) {
                Fill(plant.fruits.emplace_back(), *fruit);
            }
        }
    }
    return plants;
}

}  // namespace game
