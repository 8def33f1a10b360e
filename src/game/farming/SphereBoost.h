#pragma once
// What the watering can's splash and the sprinkler share: a boost for every plant or fruit whose
// collider lies within a sphere, once per collider found, each logged with its distance.
#include <functional>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace game {

class VegetableBase;

void BoostPlantsInSphere(eng::Vec3 center, float radius, eng::LayerMask layers,
                         const std::function<void(VegetableBase&)>& boost);

}  // namespace game
