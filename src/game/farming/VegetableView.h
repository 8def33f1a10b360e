#pragma once
// The look of one plant or fruit: its cumulative growth stages, its fruit points and the parts whose
// material turns gold or rainbow.
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/RareLook.h"
#include "game/farming/BodyPart.h"
#include "game/farming/FetusPoint.h"
#include "game/farming/MaterialRef.h"

namespace game {

class VegetableView : public eng::Component, public RareLook {
public:
    // First to last; stages are cumulative on screen.
    std::vector<eng::Ref<eng::GameObject>> growthStages;
    // Their number caps the fruits of the plant.
    std::vector<FetusPoint> fetusPoints;
    std::vector<eng::Ref<BodyPart>> body;

    // Hides every stage, then shows 0 ... stageIndex (includePrevious) or only stageIndex.
    void SetActiveStage(int stageIndex, bool includePrevious);
    // Shows every stage.
    void GrowthComplete();
    // The farm's gold or rainbow material on every body part, with the farm's effect object.
    void SetGold() override;
    void SetRainbow() override;
    // Sets every body part's material; attaches the farm's gold or rainbow effect when asked (a
    // second call adds a second effect).
    void ChangeMaterial(const MaterialRef& _material, bool isGold, bool isRainbow);

    int stageCount() const { return static_cast<int>(growthStages.size()); }

    BOOST_DESCRIBE_CLASS(VegetableView, (eng::Component), (growthStages, fetusPoints, body), (), ())
};

}  // namespace game
