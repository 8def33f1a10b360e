/*
 * Runs a single sphere query around its own position, and the callback adds `time` to each plant
 * found.
 */
#include "game/farming/OneTimeFastGrowth.h"

#include "engine/core/Transform.h"
#include "game/farming/SphereBoost.h"
#include "game/farming/VegetableBase.h"

namespace game {

void OneTimeFastGrowth::OnStart() {
    BoostPlantsInSphere(transform().position(), detectionRadius, _layer,
                        [this](VegetableBase& plant) { plant.AddFastGrowth(time); });
}

}  // namespace game
