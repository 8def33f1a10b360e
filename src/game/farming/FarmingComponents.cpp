/*
 * Registers the farming component classes with the registry given, each under a string equal to
 * its class name. Scene data refers to these strings, so renaming a class must leave its string as
 * it is.
 */
#include "game/farming/FarmingComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MaterialRefCodec.h"
#include "game/farming/BodyPart.h"
#include "game/farming/Farm.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"
#include "game/farming/WhileAwayCard.h"

namespace game {

void RegisterFarmingComponents(eng::ComponentRegistry& registry) {
    registry.Register<Farm>("Farm");
    registry.Register<WhileAwayCard>("WhileAwayCard");
    registry.Register<VegetableBase>("VegetableBase");
    registry.Register<VegetableView>("VegetableView");
    registry.Register<BodyPart>("BodyPart");
}

}  // namespace game
