/*
 * Switches the objects and materials that make up a plant's look and keeps no growth state;
 * callers decide the stage. Both rare looks end in ChangeMaterial, which repaints the body and
 * then attaches the farm's effect; without a farm neither is applied.
 */
#include "game/farming/VegetableView.h"

#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/farming/Farm.h"

namespace game {

void VegetableView::SetActiveStage(int stageIndex, bool includePrevious) {
    for (size_t i = 0; i < growthStages.size(); ++i) {
        eng::GameObject* stage = growthStages[i].get();
        if (!stage) continue;
        const int index = static_cast<int>(i);
        // With stageIndex 1 of four stages, the cumulative mode shows 0 and 1, the other mode only
        // 1. An index of -1 shows none.
        const bool shown = includePrevious ? index <= stageIndex : index == stageIndex;
        stage->SetActive(shown);
    }
}

void VegetableView::GrowthComplete() {
    SetActiveStage(stageCount() - 1, true);
}

void VegetableView::SetGold() {
    const Farm* farm = Session::Of(*this).Get<Farm>();
    if (!farm) return;
    ChangeMaterial(farm->goldMaterial, true, false);
}

void VegetableView::SetRainbow() {
    const Farm* farm = Session::Of(*this).Get<Farm>();
    if (!farm) return;
    ChangeMaterial(farm->rainbowMaterial, false, true);
}

void VegetableView::ChangeMaterial(const MaterialRef& _material, bool isGold, bool isRainbow) {
    for (const auto& part : body) {
        if (part) part->material = _material;
    }
    const Farm* farm = Session::Of(*this).Get<Farm>();
    if (!farm) return;
    auto attach = [this](const eng::TemplatePtr& effect) {
        if (!effect) return;
        eng::GameObject* area =
            effect->Instantiate(scene(), transform().position(), eng::Quat(1.f, 0.f, 0.f, 0.f));
        // As a child of the plant, the effect follows it when it moves.
        if (area) area->transform().SetParent(&transform(), true);
    };
    if (isGold) attach(farm->goldArea);
    if (isRainbow) attach(farm->rainbowArea);
}

}  // namespace game
