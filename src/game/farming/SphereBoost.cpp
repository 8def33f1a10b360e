#include "game/farming/SphereBoost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/farming/VegetableBase.h"

namespace game {

void BoostPlantsInSphere(eng::Vec3 center, float radius, eng::LayerMask layers,
                         const std::function<void(VegetableBase&)>& boost) {
    for (eng::Collider* collider : eng::Physics::OverlapSphere(center, radius, layers)) {
        eng::GameObject& object = collider->gameObject();
        auto* vegetable = object.GetComponent<VegetableBase>();
        if (!vegetable) continue;
        // The distance is worked out only for the debug line: a crowded pulse would pay it per plant.
        if (eng::Log::debug()) {
            eng::Log::Debug("Plant found: {} at a distance of {:.1f} metres", object.name(),
                            eng::Distance(center, object.transform().position()));
        }
        boost(*vegetable);
    }
}

}  // namespace game
